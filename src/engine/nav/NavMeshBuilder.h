#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry/PrimitiveMesh.h"

class dtNavMesh;

namespace engine {

// Agent and voxel values of a navigation mesh build.
struct NavMeshParams {
    float radius = 0.3f;     // agent radius: how far the mesh keeps from walls
    float height = 2.0f;     // agent height: the headroom a floor needs
    float climb = 0.4f;      // the highest step an agent walks up
    float maxSlope = 45.0f;  // degrees
    float cellSize = 0.2f;   // voxel width; finer is slower to build
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// A world-space box of the mesh's floor kept apart as a doorway: its polygons
// carry `kNavDoorArea` and cover nothing beyond the box, so a door can shut them.
struct NavBox {
    glm::vec3 min{0.0f}, max{0.0f};
};
constexpr unsigned char kNavDoorArea = 1;
// Polygon flags: every polygon can be walked; a shut doorway's also carries the closed flag.
constexpr unsigned short kNavWalkFlag = 1;
constexpr unsigned short kNavClosedFlag = 2;

struct NavMeshResult {
    NavMeshPtr mesh;  // null when the build failed
    int polygons = 0;
    std::string error;
};

// Builds a single-tile Recast/Detour mesh from world-space triangles;
// `walkable[i]` false makes triangle i an obstacle that no agent stands on;
// the floor inside each of `doorways` becomes polygons of its own.
NavMeshResult BuildNavMesh(const TriangleMesh& geometry, const std::vector<bool>& walkable,
                           const NavMeshParams& params, const std::vector<NavBox>& doorways = {});

}  // namespace engine
