/*
 * Builds Bullet's sphere from the scale's largest magnitude: radius 0.5 under scale (-2, 1, 1)
 * gives 1.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    glm::vec3 s = glm::abs(scale);
    return std::make_unique<btSphereShape>(radius * std::max(s.x, std::max(s.y, s.z)));
}

}  // namespace engine
