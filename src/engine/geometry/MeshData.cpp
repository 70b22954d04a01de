#include "engine/geometry/MeshData.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

constexpr int kSegments = 24;  // around the Y axis
constexpr int kArcRings = 8;   // per quarter circle of a sphere or capsule end

// One point of a profile turned around the Y axis: distance from the axis,
// height, and the normal's horizontal and vertical parts.
struct ProfilePoint {
    float radius, y, normalOut, normalUp;
};

void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const auto& v = mesh.vertices;
    glm::vec3 n = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (glm::dot(n, n) < 1e-12f) return;  // the pole of a sphere: no area
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

void AddQuad(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

// One face of the box: outward normal n = cross(u, v).
void AddBoxFace(MeshData& mesh, glm::vec3 n, glm::vec3 u, glm::vec3 v) {
    auto base = uint32_t(mesh.vertices.size());
    const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (glm::vec2 c : corners)
        mesh.vertices.push_back({0.5f * n + (c.x - 0.5f) * u + (c.y - 0.5f) * v, n, {c.x, 1.0f - c.y}});
    AddQuad(mesh, base, base + 1, base + 2, base + 3);
}

MeshData Box() {
    MeshData mesh;
    const glm::vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
    AddBoxFace(mesh, X, -Z, Y);
    AddBoxFace(mesh, -X, Z, Y);
    AddBoxFace(mesh, Y, X, -Z);
    AddBoxFace(mesh, -Y, X, Z);
    AddBoxFace(mesh, Z, X, Y);
    AddBoxFace(mesh, -Z, -X, Y);
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    AddBoxFace(mesh, {0, 1, 0}, {0, 0, 10}, {10, 0, 0});
    for (auto& v : mesh.vertices) v.position.y = 0.0f;
    return mesh;
}

// Turns a profile, listed from bottom to top, around the Y axis.
void AddLathe(MeshData& mesh, const std::vector<ProfilePoint>& profile) {
    auto base = uint32_t(mesh.vertices.size());
    const uint32_t ring = kSegments + 1;  // the seam vertex repeats for the texture
    for (size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        for (int j = 0; j <= kSegments; ++j) {
            float angle = glm::two_pi<float>() * float(j) / kSegments;
            glm::vec3 out{std::sin(angle), 0.0f, std::cos(angle)};
            mesh.vertices.push_back({out * p.radius + glm::vec3(0, p.y, 0),
                                     glm::normalize(out * p.normalOut + glm::vec3(0, p.normalUp, 0)),
                                     {float(j) / kSegments, 1.0f - float(i) / float(profile.size() - 1)}});
        }
    }
    for (uint32_t i = 0; i + 1 < profile.size(); ++i)
        for (uint32_t j = 0; j < uint32_t(kSegments); ++j) {
            uint32_t a = base + i * ring + j;
            AddQuad(mesh, a, a + 1, a + ring + 1, a + ring);
        }
}

// A flat round end at height y facing up (+1) or down (-1).
void AddDisc(MeshData& mesh, float y, float facing) {
    auto centre = uint32_t(mesh.vertices.size());
    mesh.vertices.push_back({{0, y, 0}, {0, facing, 0}, {0.5f, 0.5f}});
    for (int j = 0; j <= kSegments; ++j) {
        float angle = glm::two_pi<float>() * float(j) / kSegments;
        glm::vec2 d{std::sin(angle), std::cos(angle)};
        mesh.vertices.push_back({{0.5f * d.x, y, 0.5f * d.y}, {0, facing, 0}, 0.5f + 0.5f * d});
    }
    for (uint32_t j = 1; j <= uint32_t(kSegments); ++j) {
        if (facing > 0) AddTriangle(mesh, centre, centre + j, centre + j + 1);
        else AddTriangle(mesh, centre, centre + j + 1, centre + j);
    }
}

// A quarter circle of radius 0.5 around height `centreY`, from angle `from` to `to` (radians from the equator).
void AppendArc(std::vector<ProfilePoint>& profile, float centreY, float from, float to) {
    for (int i = 0; i <= kArcRings; ++i) {
        float a = from + (to - from) * float(i) / kArcRings;
        float c = std::cos(a), s = std::sin(a);
        profile.push_back({0.5f * c, centreY + 0.5f * s, c, s});
    }
}

MeshData Cylinder() {
    MeshData mesh;
    AddLathe(mesh, {{0.5f, -1.0f, 1, 0}, {0.5f, 1.0f, 1, 0}});
    AddDisc(mesh, 1.0f, 1.0f);
    AddDisc(mesh, -1.0f, -1.0f);
    return mesh;
}

MeshData Sphere() {
    MeshData mesh;
    std::vector<ProfilePoint> profile;
    AppendArc(profile, 0.0f, -glm::half_pi<float>(), 0.0f);  // the repeated equator ring adds no triangles
    AppendArc(profile, 0.0f, 0.0f, glm::half_pi<float>());
    AddLathe(mesh, profile);
    return mesh;
}

MeshData Capsule() {
    MeshData mesh;
    std::vector<ProfilePoint> profile;
    AppendArc(profile, -0.5f, -glm::half_pi<float>(), 0.0f);
    AppendArc(profile, 0.5f, 0.0f, glm::half_pi<float>());
    AddLathe(mesh, profile);
    return mesh;
}

}  // namespace

const char* PrimitiveNames() { return "box, plane, cylinder, sphere, capsule"; }

std::optional<std::string> UnknownShape(const std::string& name) {
    if (FindPrimitive(name)) return std::nullopt;
    return "unknown shape \"" + name + "\" (expected " + PrimitiveNames() + ")";
}

const MeshData* FindPrimitive(std::string_view name) {
    static const std::vector<std::pair<std::string_view, MeshData>> shapes = [] {
        std::vector<std::pair<std::string_view, MeshData>> made = {
            {"box", Box()}, {"plane", Plane()}, {"cylinder", Cylinder()}, {"sphere", Sphere()}, {"capsule", Capsule()}};
        for (auto& [shapeName, mesh] : made)
            for (const auto& v : mesh.vertices) mesh.boundingRadius = std::max(mesh.boundingRadius, glm::length(v.position));
        return made;
    }();
    for (const auto& [shapeName, mesh] : shapes)
        if (shapeName == name) return &mesh;
    return nullptr;
}

}  // namespace engine
