#pragma once
#include <cstdint>

namespace engine {

// A checkable reference to a game object: stays valid to hold after the
// object is removed, and then resolves to nothing.
struct ObjectHandle {
    uint32_t index = 0;       // slot in the engine's object table; 0 is "none"
    uint32_t generation = 0;  // bumped every time the slot is reused
    bool operator==(const ObjectHandle&) const = default;
    explicit operator bool() const { return index != 0; }
};

}  // namespace engine
