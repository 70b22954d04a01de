#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/VolumeId.h"

namespace engine {

class PhysicsWorld;

// A walking capsule standing along Y, moved by collide-and-slide sweeps
// through the solid volumes of the world. It climbs steps up to `stepOffset`
// and slopes up to `slopeLimit`, stays on the ground when walking down either,
// and slides along walls. It adds no gravity of its own: the caller's
// displacement carries it. Rays hit it and triggers see it, on its object's layer.
class CharacterController : public Component {
public:
    float radius = 0.5f;
    float height = 2.0f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees
    glm::vec3 center{0.0f};    // capsule centre from the object's origin

    void OnEnable() override;
    void OnDisable() override;

    // Moves the object by `displacement` (world units, this step) as far as the world lets it.
    void Move(glm::vec3 displacement);
    // Whether the last Move ended standing on walkable ground.
    bool IsGrounded() const { return grounded_; }
    // The normal of the ground the last Move ended on (for a step's edge, the
    // walkable surface beyond it); straight up while not grounded.
    glm::vec3 GroundNormal() const { return grounded_ ? groundNormal_ : glm::vec3(0.0f, 1.0f, 0.0f); }
    // Puts the object at `position` at once, without sweeping.
    void Teleport(glm::vec3 position);

private:
    friend class PhysicsWorld;
    glm::vec3 Slide(glm::vec3 from, glm::vec3 motion, bool walking);
    glm::vec3 Recover(glm::vec3 at);
    // Sweeps the capsule from `from` by `motion`; the fraction reached and the hit normal.
    float Sweep(glm::vec3 from, glm::vec3 motion, glm::vec3& normal, glm::vec3* point = nullptr) const;
    bool SurfaceAt(const glm::vec3& point, const glm::vec3& normal, glm::vec3& surface) const;
    // Whether a contact at `point` with `normal` carries the capsule; if so,
    // `ground` becomes the normal of the walkable surface there.
    bool Supports(const glm::vec3& point, const glm::vec3& normal, float highest, glm::vec3& ground) const;
    void Place(glm::vec3 capsuleCenter);
    bool Walkable(const glm::vec3& normal) const;

    PhysicsWorld* world_ = nullptr;
    VolumeId volume_;
    bool grounded_ = false;
    glm::vec3 groundNormal_{0.0f, 1.0f, 0.0f};
};

}  // namespace engine
