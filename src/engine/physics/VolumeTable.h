#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/VolumeId.h"

namespace engine {

struct PhysicsVolume;

// The physics world's volumes: found by id at once, walked in order of joining.
// A removed volume is marked dead and stays until FreeDead, which frees its
// slot for a later volume under a new generation.
class VolumeTable {
public:
    VolumeTable();
    ~VolumeTable();

    // Takes the volume in and gives it its id (also stored in `volume->id`).
    VolumeId Add(std::unique_ptr<PhysicsVolume> volume);
    // The live volume with this id; null once it is dead or freed.
    PhysicsVolume* Find(VolumeId id) const;
    // Frees the dead volumes; the others keep their order.
    void FreeDead();
    const std::vector<PhysicsVolume*>& InOrder() const { return ordered_; }

private:
    struct Slot {
        std::unique_ptr<PhysicsVolume> volume;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;  // slots to serve again, the latest freed first
    std::vector<PhysicsVolume*> ordered_;
};

}  // namespace engine
