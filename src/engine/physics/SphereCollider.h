#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere volume; under a non-uniform scale the largest axis sets the radius.
class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec3 Center() const override { return center; }
    void WriteSurface(TriangleMesh& mesh) const override { mesh = SphereMesh(radius); }
};

}  // namespace engine
