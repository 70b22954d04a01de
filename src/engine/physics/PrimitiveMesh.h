#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// An indexed triangle list, three indices per triangle.
struct TriangleMesh {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;

    // Appends `other` with every vertex taken through `transform`.
    void Append(const TriangleMesh& other, const glm::mat4& transform);
};

// The shapes the renderer draws, at their unit sizes: "box" 1x1x1, "plane"
// 10x10 facing +Y, "cylinder" height 2 radius 0.5, "sphere" radius 0.5,
// "capsule" height 2 radius 0.5, all centred on the origin. Nothing for an unknown name.
std::optional<TriangleMesh> PrimitiveMesh(std::string_view name);

TriangleMesh BoxMesh(const glm::vec3& size);
TriangleMesh SphereMesh(float radius);
// A capsule along Y: `height` is the full length, caps included.
TriangleMesh CapsuleMesh(float radius, float height);

}  // namespace engine
