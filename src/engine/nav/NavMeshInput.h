#pragma once
#include <cstdint>
#include <vector>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/geometry/PrimitiveMesh.h"

namespace engine {

// Everything a navigation mesh is built from: the world-space triangles of the
// sources' colliders, which of them are floor, the doorways and the agent values.
struct NavMeshInput {
    TriangleMesh geometry;
    std::vector<bool> walkable;  // one per triangle
    std::vector<NavBox> doorways;
    NavMeshParams params;

    // FNV-1a over every value above: equal inputs give equal meshes.
    uint64_t Hash() const;
};

}  // namespace engine
