#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// An indexed triangle list, three indices per triangle.
struct TriangleMesh {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;

    // Appends `other` with every vertex taken through `transform`.
    void Append(const TriangleMesh& other, const glm::mat4& transform);
};

// Surfaces of the collider shapes, centred on the origin, triangles facing out
// (for the navigation mesh and the merged level mesh).
TriangleMesh BoxMesh(const glm::vec3& size);
// Writes BoxMesh(size) into `mesh`, in the room it already has.
void WriteBox(TriangleMesh& mesh, const glm::vec3& size);
// Appends BoxMesh(size) taken through `transform`, as Append would, without a mesh in between.
void AppendBox(TriangleMesh& mesh, const glm::vec3& size, const glm::mat4& transform);
TriangleMesh SphereMesh(float radius);
// A capsule along Y: `height` is the full length, caps included.
TriangleMesh CapsuleMesh(float radius, float height);

}  // namespace engine
