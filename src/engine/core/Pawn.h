#pragma once
#include <glm/glm.hpp>

namespace engine {

// Implemented by the component that carries the player's body and view, so
// the scenario player's test moves ("aim", "moveto") can turn and place it.
class Pawn {
public:
    virtual ~Pawn() = default;
    virtual void AimAt(const glm::vec3& point) = 0;
    virtual void TeleportTo(const glm::vec3& point) = 0;
};

}  // namespace engine
