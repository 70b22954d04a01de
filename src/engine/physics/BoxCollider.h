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
    void WriteSurface(TriangleMesh& mesh) const override { WriteBox(mesh, size); }
    void AppendSurface(TriangleMesh& mesh, const glm::mat4& transform) const override { AppendBox(mesh, size, transform); }
    bool SurfaceIsExact() const override { return true; }
};

}  // namespace engine
