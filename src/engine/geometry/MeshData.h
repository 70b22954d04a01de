#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// A triangle list. Triangles wind so that the cross product of (b - a) and
// (c - a) points out of the surface, along the vertex normals.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    float boundingRadius = 0.0f;  // around the local origin
};

// The primitive shapes content can name, centred on the local origin:
// "box" 1x1x1; "plane" 10x10 in XZ facing +Y; "cylinder" radius 0.5, height 2;
// "sphere" radius 0.5; "capsule" radius 0.5, height 2 (both along Y).
// Null for another name. Each shape is made once and kept for the process.
const MeshData* FindPrimitive(std::string_view name);

// The names FindPrimitive knows, for error messages: "box, plane, ...".
const char* PrimitiveNames();

// A content check of a shape name: an error listing the known shapes, or nothing.
std::optional<std::string> UnknownShape(const std::string& name);

}  // namespace engine
