#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box volume: `size` is its full extent along the object's axes.
class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec3 Center() const override { return center; }
    TriangleMesh Surface() const override { return BoxMesh(size); }
    bool SurfaceIsExact() const override { return true; }
};

}  // namespace engine
