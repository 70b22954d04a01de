#include "engine/physics/VolumeTable.h"

#include "engine/physics/PhysicsVolume.h"

namespace engine {

VolumeTable::VolumeTable() = default;
VolumeTable::~VolumeTable() = default;

PhysicsVolume& VolumeTable::Add() {
    uint32_t index;
    if (free_.empty()) {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    Slot& slot = slots_[index];
    if (!slot.volume) slot.volume = std::make_unique<PhysicsVolume>();
    if (++slot.generation == 0) slot.generation = 1;
    slot.inUse = true;
    PhysicsVolume& volume = *slot.volume;
    volume.id = VolumeId{index, slot.generation};
    ordered_.push_back(&volume);
    return volume;
}

PhysicsVolume* VolumeTable::Find(VolumeId id) const {
    if (!id || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    if (slot.generation != id.generation || !slot.inUse || slot.volume->dead) return nullptr;
    return slot.volume.get();
}

void VolumeTable::FreeDead() {
    std::erase_if(ordered_, [](const PhysicsVolume* v) { return v->dead; });
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].inUse && slots_[i].volume->dead) {
            slots_[i].volume->Reset();
            slots_[i].inUse = false;
            free_.push_back(i);
        }
}

}  // namespace engine
