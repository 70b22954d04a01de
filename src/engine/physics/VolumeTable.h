#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/VolumeId.h"

namespace engine {

struct PhysicsVolume;

// The physics world's volumes: found by id at once, walked in order of joining.
// A removed volume is marked dead and stays until FreeDead, which frees its
// slot for a later volume under a new generation. A slot keeps its volume's
// room for the next one (no allocation when volumes leave and join again), and
// the table grows by as many slots again, their volumes made at once.
class VolumeTable {
public:
    VolumeTable();
    ~VolumeTable();

    // A new volume, as a default-made one, with its id (in `id`), last in the order.
    PhysicsVolume& Add();
    // The live volume with this id; null once it is dead or freed.
    PhysicsVolume* Find(VolumeId id) const;
    // Frees the dead volumes; the others keep their order.
    void FreeDead();
    // FreeDead when this volume is the only dead one, without a pass over the others.
    void FreeOnly(PhysicsVolume& dead);
    const std::vector<PhysicsVolume*>& InOrder() const { return ordered_; }
    // How many volumes it holds before it grows.
    size_t Slots() const { return slots_.size(); }

private:
    static constexpr size_t kFirstSlots = 64;
    static constexpr size_t kChainRoom = 6;  // objects and ancestors
    void Grow();
    void Release(uint32_t index);

    struct Slot {
        PhysicsVolume* volume = nullptr;  // in one of blocks_
        uint32_t generation = 0;
        bool inUse = false;
    };
    std::vector<std::unique_ptr<PhysicsVolume[]>> blocks_;  // the slots' volumes, one block per growth
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;  // slots to serve again, the latest freed first
    std::vector<PhysicsVolume*> ordered_;
};

}  // namespace engine
