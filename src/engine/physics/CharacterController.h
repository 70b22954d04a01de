#pragma once
#include <cstdint>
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
    // A move that can be given again without its sweeps while the player
    // stands still: it started where the next one starts, with the same
    // displacement, state and fields, recovered from nothing, cast no ray and
    // met only the level's boxes, which have not changed since.
    struct Repeatable {
        glm::vec3 from, displacement, center;
        float height, stepOffset, slopeLimit;
        bool groundedBefore;
        uint64_t levelChanges;
        glm::vec3 to, groundNormal;
        bool groundedAfter;
    };
    bool Repeats(const Repeatable& move) const;
    // Whether a solid of the world (not of the level's boxes) is within the
    // reach of a move from `from`: its sweeps could meet it.
    bool SolidWithinReach(glm::vec3 from, glm::vec3 displacement) const;
    glm::vec3 SweptMove(glm::vec3 at, glm::vec3 displacement);
    glm::vec3 Slide(glm::vec3 from, glm::vec3 motion, bool walking);
    glm::vec3 Recover(glm::vec3 at);
    // Sweeps the capsule from `from` by `motion`; the fraction reached and the hit normal.
    float Sweep(glm::vec3 from, glm::vec3 motion, glm::vec3& normal, glm::vec3* point = nullptr) const;
    bool SurfaceAt(const glm::vec3& point, const glm::vec3& normal, glm::vec3& surface);
    // Whether a contact at `point` with `normal` carries the capsule; if so,
    // `ground` becomes the normal of the walkable surface there.
    bool Supports(const glm::vec3& point, const glm::vec3& normal, float highest, glm::vec3& ground);
    void Place(glm::vec3 capsuleCenter);
    bool Walkable(const glm::vec3& normal) const;

    PhysicsWorld* world_ = nullptr;
    VolumeId volume_;
    bool grounded_ = false;
    glm::vec3 groundNormal_{0.0f, 1.0f, 0.0f};
    Repeatable last_{};
    bool lastRepeatable_ = false;
    bool castRay_ = false;  // the move being made asked a ray for the surface
    // The move being made sweeps the world, not only the level's boxes: a solid
    // of the world is within its reach (once it recovered: from where it did).
    bool sweepWorld_ = true;
};

}  // namespace engine
