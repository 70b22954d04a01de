/*
 * Makes Bullet capsules from a full height, for a scaled collider or from plain measures.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> MakeCapsuleShape(float radius, float height) {
    // Height 2 with radius 0.5 leaves a straight part of 1; a height below the diameter leaves 0,
    // a sphere.
    return std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2.0f * radius));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    // The cross-section stays round, so the larger sideways scale sets the radius.
    return MakeCapsuleShape(radius * std::max(s.x, s.z), height * s.y);
}

}  // namespace engine
