#pragma once
#include <string>

#include "engine/physics/Collider.h"

class btTriangleIndexVertexArray;

namespace engine {

// A static triangle mesh of one of the renderer's primitive shapes, the very
// triangles it draws: the one named by `mesh` ("box", "plane", "cylinder",
// "sphere", "capsule"), or without a name the shape its object shows (its
// MeshRenderer, a NamedShape). Solid only: a trigger mesh is a content fault and stays out; a
// Rigidbody above it does not carry it, it stays static. The shape is looked
// up when the volume joins the world, so `mesh` may be set right after adding it.
class MeshCollider : public Collider {
public:
    std::string mesh;

    MeshCollider();
    ~MeshCollider() override;
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    void WriteSurface(TriangleMesh& mesh) const override;
    bool SurfaceIsExact() const override { return true; }
    bool Usable() const override;
    bool RidesWithBody() const override { return false; }

private:
    void Resolve() const;

    mutable TriangleMesh triangles_;
    mutable bool resolved_ = false;
    mutable bool usable_ = false;
    mutable TriangleMesh scaled_;  // the vertex store the Bullet shape reads
    mutable std::unique_ptr<btTriangleIndexVertexArray> arrays_;
};

}  // namespace engine
