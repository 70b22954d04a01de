#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::Awake() {
    auto primitive = PrimitiveMesh(mesh);
    if (!primitive) {
        Fault("mesh: unknown shape \"" + mesh + "\" (box, plane, cylinder, sphere or capsule)");
    } else if (isTrigger) {
        Fault("isTrigger: a mesh volume is always solid");
    } else {
        triangles_ = std::move(*primitive);
        usable_ = true;
    }
}

TriangleMesh MeshCollider::Surface() const { return usable_ ? triangles_ : TriangleMesh{}; }

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& scale) const {
    scaled_ = triangles_;
    for (glm::vec3& v : scaled_.vertices) v *= scale;
    arrays_ = std::make_unique<btTriangleIndexVertexArray>(
        int(scaled_.indices.size() / 3), scaled_.indices.data(), int(3 * sizeof(int)), int(scaled_.vertices.size()),
        &scaled_.vertices[0].x, int(sizeof(glm::vec3)));
    return std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true);
}

}  // namespace engine
