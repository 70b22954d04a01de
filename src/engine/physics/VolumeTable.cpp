#include "engine/physics/VolumeTable.h"

#include <algorithm>

#include "engine/physics/PhysicsVolume.h"

namespace engine {

VolumeTable::VolumeTable() = default;
VolumeTable::~VolumeTable() = default;

PhysicsVolume& VolumeTable::Add() {
    if (free_.empty()) Grow();
    uint32_t index = free_.back();
    free_.pop_back();
    Slot& slot = slots_[index];
    if (++slot.generation == 0) slot.generation = 1;
    slot.inUse = true;
    PhysicsVolume& volume = *slot.volume;
    volume.id = VolumeId{index, slot.generation};
    ordered_.push_back(&volume);
    return volume;
}

// As many slots again (at least kFirstSlots), their volumes made at once in one
// block, each with room for the pose inputs of an object that deep, so that a
// level's volumes made anew during play find theirs ready.
void VolumeTable::Grow() {
    size_t from = slots_.size(), to = std::max(2 * from, kFirstSlots);
    blocks_.push_back(std::make_unique<PhysicsVolume[]>(to - from));
    slots_.resize(to);
    for (size_t i = from; i < to; ++i) {
        slots_[i].volume = &blocks_.back()[i - from];
        slots_[i].volume->posedFrom.chain.reserve(kChainRoom);
    }
    free_.reserve(to);
    for (size_t i = to; i-- > from;) free_.push_back(uint32_t(i));  // the lowest served first
    ordered_.reserve(to);
}

PhysicsVolume* VolumeTable::Find(VolumeId id) const {
    if (!id || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    if (slot.generation != id.generation || !slot.inUse || slot.volume->dead) return nullptr;
    return slot.volume;
}

// One pass over the volumes in use (every one is in the order), not over every
// slot: a removal frees its volume at once. The freed slots join the free list
// lowest first, as a walk through the slots would give them.
void VolumeTable::FreeDead() {
    auto freedFrom = ptrdiff_t(free_.size());
    std::erase_if(ordered_, [&](const PhysicsVolume* v) {
        if (v->dead) free_.push_back(v->id.index);
        return v->dead;
    });
    std::sort(free_.begin() + freedFrom, free_.end());
    for (auto i = free_.begin() + freedFrom; i != free_.end(); ++i) Release(*i);
}

// Searched from the newest end: the volumes that leave during play are mostly recent ones.
void VolumeTable::FreeOnly(PhysicsVolume& dead) {
    ordered_.erase(std::find(ordered_.rbegin(), ordered_.rend(), &dead).base() - 1);
    free_.push_back(dead.id.index);
    Release(dead.id.index);
}

void VolumeTable::Release(uint32_t index) {
    slots_[index].volume->Reset();
    slots_[index].inUse = false;
}

}  // namespace engine
