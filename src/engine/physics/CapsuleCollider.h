#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule standing along the object's Y axis; `height` is its full length, caps included.
class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec3 Center() const override { return center; }
    void WriteSurface(TriangleMesh& mesh) const override { mesh = CapsuleMesh(radius, height); }
};

// A Bullet capsule along Y from a full height (the shape wants the straight part only).
std::unique_ptr<btCollisionShape> MakeCapsuleShape(float radius, float height);

}  // namespace engine
