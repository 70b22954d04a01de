/*
 * Turns a named primitive shape into a static triangle surface for the physics world. The first
 * Usable call looks the shape up and keeps its unscaled triangles. WriteSurface hands out a copy
 * of them, and MakeShape scales another for Bullet, counting on Usable having succeeded before.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/geometry/MeshData.h"
#include "engine/geometry/NamedShape.h"

namespace engine {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

bool MeshCollider::Usable() const {
    if (!resolved_) Resolve();
    return usable_;
}

void MeshCollider::Resolve() const {
    // Set before the checks, so a failed lookup is not tried again and later changes to `mesh` or
    // `isTrigger` go unseen.
    resolved_ = true;
    if (isTrigger) {
        Fault("isTrigger: a mesh volume is always solid");
        return;
    }
    std::string name = mesh;
    if (name.empty()) {
        const NamedShape* shown = gameObject().GetComponent<NamedShape>();
        if (!shown) {
            Fault("mesh: no shape named and no MeshRenderer on the object to take it from");
            return;
        }
        name = shown->ShapeName();
    }
    const MeshData* primitive = FindPrimitive(name);
    if (!primitive) {
        Fault("mesh: unknown shape \"" + name + "\" (" + PrimitiveNames() + ")");
        return;
    }
    for (const MeshVertex& v : primitive->vertices) triangles_.vertices.push_back(v.position);
    triangles_.indices.assign(primitive->indices.begin(), primitive->indices.end());
    usable_ = true;
}

void MeshCollider::WriteSurface(TriangleMesh& mesh) const {
    if (Usable()) mesh = triangles_;
    else mesh = TriangleMesh{};
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& scale) const {
    scaled_ = triangles_;
    for (glm::vec3& v : scaled_.vertices) v *= scale;
    // Bullet keeps pointers into `scaled_` instead of copying it, so that vector must stay
    // untouched while the shape lives. 36 indices give 12 triangles.
    arrays_ = std::make_unique<btTriangleIndexVertexArray>(
        int(scaled_.indices.size() / 3), scaled_.indices.data(), int(3 * sizeof(int)), int(scaled_.vertices.size()),
        &scaled_.vertices[0].x, int(sizeof(glm::vec3)));
    return std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true);
}

}  // namespace engine
