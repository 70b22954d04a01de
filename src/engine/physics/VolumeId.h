#pragma once
#include <cstdint>

namespace engine {

// A volume of the physics world as its component and the trigger contacts
// know it: a slot of the world's VolumeTable and the slot's generation when
// the volume joined. A slot serves a later volume under a new generation, so
// an id kept past its volume's removal finds nothing, never a stranger.
struct VolumeId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: no volume

    explicit operator bool() const { return generation != 0; }
    bool operator==(const VolumeId&) const = default;
};

}  // namespace engine
