#pragma once
#include <string>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace engine {

// A static triangle mesh of one of the renderer's primitive shapes, named by
// `mesh` ("box", "plane", "cylinder", "sphere", "capsule"). Solid only: a
// trigger mesh is a content fault and stays out; a Rigidbody above it does
// not carry it, it stays static.
class MeshCollider : public Collider {
public:
    std::string mesh;

    MeshCollider();
    ~MeshCollider() override;
    void Awake() override;
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    TriangleMesh Surface() const override;
    bool SurfaceIsExact() const override { return true; }
    bool Usable() const override { return usable_; }

private:
    TriangleMesh triangles_;
    mutable TriangleMesh scaled_;  // the vertex store the Bullet shape reads
    mutable std::unique_ptr<btTriangleIndexVertexArray> arrays_;
    bool usable_ = false;
};

}  // namespace engine
