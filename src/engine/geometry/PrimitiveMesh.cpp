#include "engine/geometry/PrimitiveMesh.h"

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

constexpr int kSegments = 16;  // around the Y axis
constexpr int kRings = 8;      // pole to pole

// Adds a triangle turned so that its normal, by the right-hand rule, points
// away from the origin (every primitive here is convex around it).
void AddOutward(TriangleMesh& mesh, int a, int b, int c) {
    const auto& v = mesh.vertices;
    glm::vec3 normal = glm::cross(v[b] - v[a], v[c] - v[a]);
    if (glm::dot(normal, v[a] + v[b] + v[c]) < 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

void AddQuad(TriangleMesh& mesh, int a, int b, int c, int d) {
    AddOutward(mesh, a, b, c);
    AddOutward(mesh, a, c, d);
}

// A ring-by-ring surface of revolution about Y: `profile` gives (radius, y) per ring.
TriangleMesh Revolve(const std::vector<glm::vec2>& profile) {
    TriangleMesh mesh;
    for (const glm::vec2& p : profile)
        for (int s = 0; s < kSegments; ++s) {
            float angle = glm::two_pi<float>() * float(s) / kSegments;
            mesh.vertices.emplace_back(p.x * std::cos(angle), p.y, p.x * std::sin(angle));
        }
    for (int r = 0; r + 1 < int(profile.size()); ++r)
        for (int s = 0; s < kSegments; ++s) {
            int a = r * kSegments + s, b = r * kSegments + (s + 1) % kSegments;
            AddQuad(mesh, a, b, b + kSegments, a + kSegments);
        }
    return mesh;
}

std::vector<glm::vec2> CapsuleProfile(float radius, float halfStraight) {
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= kRings; ++r) {
        float phi = glm::pi<float>() * float(r) / kRings;  // 0 at the top pole
        float y = radius * std::cos(phi);
        y += (r <= kRings / 2 ? halfStraight : -halfStraight);
        profile.emplace_back(std::max(radius * std::sin(phi), 1e-4f), y);
        if (r == kRings / 2 && halfStraight > 0.0f) profile.emplace_back(radius, y - 2.0f * halfStraight);
    }
    return profile;
}

// Adds the box's corners, centred on the origin, after the mesh's vertices, and its triangles.
void AddBox(TriangleMesh& mesh, const glm::vec3& size) {
    int b = int(mesh.vertices.size());
    glm::vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i)
        mesh.vertices.emplace_back(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    AddQuad(mesh, b + 0, b + 1, b + 3, b + 2);  // -Z
    AddQuad(mesh, b + 4, b + 5, b + 7, b + 6);  // +Z
    AddQuad(mesh, b + 0, b + 1, b + 5, b + 4);  // -Y
    AddQuad(mesh, b + 2, b + 3, b + 7, b + 6);  // +Y
    AddQuad(mesh, b + 0, b + 2, b + 6, b + 4);  // -X
    AddQuad(mesh, b + 1, b + 3, b + 7, b + 5);  // +X
}

}  // namespace

void TriangleMesh::Append(const TriangleMesh& other, const glm::mat4& transform) {
    int base = int(vertices.size());
    for (const glm::vec3& v : other.vertices) vertices.push_back(glm::vec3(transform * glm::vec4(v, 1.0f)));
    for (int i : other.indices) indices.push_back(base + i);
}

TriangleMesh BoxMesh(const glm::vec3& size) {
    TriangleMesh mesh;
    AddBox(mesh, size);
    return mesh;
}

void WriteBox(TriangleMesh& mesh, const glm::vec3& size) {
    mesh.vertices.clear();
    mesh.indices.clear();
    AddBox(mesh, size);
}

void AppendBox(TriangleMesh& mesh, const glm::vec3& size, const glm::mat4& transform) {
    size_t first = mesh.vertices.size();
    AddBox(mesh, size);
    for (size_t i = first; i < mesh.vertices.size(); ++i)
        mesh.vertices[i] = glm::vec3(transform * glm::vec4(mesh.vertices[i], 1.0f));
}

TriangleMesh SphereMesh(float radius) { return Revolve(CapsuleProfile(radius, 0.0f)); }

TriangleMesh CapsuleMesh(float radius, float height) {
    return Revolve(CapsuleProfile(radius, std::max(0.0f, height * 0.5f - radius)));
}

}  // namespace engine
