/*
 * Makes the Bullet shape of a box volume from its full size and the object's scale.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    // Bullet takes half extents, and abs keeps a mirroring scale from turning them negative: size
    // 2 at scale -3 gives 3.
    glm::vec3 half = glm::abs(size * scale) * 0.5f;
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    return shape;
}

}  // namespace engine
