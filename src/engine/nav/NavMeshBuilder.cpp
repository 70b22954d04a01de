/*
 * Turns a triangle list into a Detour mesh of one tile, by way of Recast's voxel stages. Triangles
 * are drawn into a height field, filtered, shrunk by the agent's radius, split into regions and
 * outlined as polygons, which are then packed into Detour's own data block. Each stage reads what
 * the one before it wrote, so a failure skips the rest and comes back as an error text with a null
 * mesh. The intermediate structures live only as long as the call.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <RecastAlloc.h>
#include <cmath>
#include <sstream>

#include "engine/nav/NavAllocator.h"

namespace engine {

// Set before main, so that no block of Recast or Detour comes from another heap.
[[maybe_unused]] const bool kNavAllocatorInstalled = NavAllocator::Install();

// Detour allocated the mesh through its own hooks, so it has to be released by Detour as well, not
// by delete.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

constexpr int kMaxVertsPerPoly = 6;
// The widest single tile built, in cells on either side: 2048 cells of 0.2 m
// cover 400 m, far more than a level, and keep a build within about 100 MB.
constexpr double kMaxGridCells = 2048.0;

// Owns the intermediate Recast structures of one build.
struct RecastStage {
    // The build functions fill structures allocated beforehand, so all five are made here and
    // freed together on every return path.
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~RecastStage() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// Converts metres to whole cells, rounded to the strict side: height and radius up, climb down.
// With the defaults cells are 0.2 wide and 0.1 high, so height 2.0 gives 20 cells, climb 0.4 gives
// 4, and radius 0.3 gives 1.5, rounded up to 2, which keeps the mesh 0.4 m from walls.
rcConfig MakeConfig(const NavMeshParams& p, const float* bmin, const float* bmax) {
    rcConfig cfg{};
    cfg.cs = p.cellSize;
    cfg.ch = p.cellSize * 0.5f;
    cfg.walkableSlopeAngle = p.maxSlope;
    cfg.walkableHeight = int(std::ceil(p.height / cfg.ch));
    cfg.walkableClimb = int(std::floor(p.climb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(p.radius / cfg.cs));
    // 12 m in cells, 60 at the default size; longer border edges are split.
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    // Needs the bounds and cell size set above, and fills in the width and height of the grid.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

}  // namespace

// Expects one `walkable` entry per triangle, as they are read by triangle number without a size
// check.
NavMeshResult BuildNavMesh(const TriangleMesh& geometry, const std::vector<bool>& walkable,
                           const NavMeshParams& params, const std::vector<NavBox>& doorways) {
    NavMeshResult result;
    const float* verts = &geometry.vertices.data()->x;
    int nverts = int(geometry.vertices.size());
    int ntris = int(geometry.indices.size() / 3);
    if (ntris == 0) {
        result.error = "no geometry";
        return result;
    }
    float bmin[3], bmax[3];
    rcCalcBounds(verts, nverts, bmin, bmax);
    // Without this room the top of the grid would lie at the highest vertex.
    bmax[1] += params.height;  // headroom above the highest floor
    double cellsX = (double(bmax[0]) - bmin[0]) / params.cellSize, cellsZ = (double(bmax[2]) - bmin[2]) / params.cellSize;
    // Tested before anything is allocated, as the grid grows with the square of the span. The
    // comparisons are negated so that a NaN, which fails every comparison, is turned away too.
    if (!(params.cellSize > 0.0f) || !(cellsX <= kMaxGridCells && cellsZ <= kMaxGridCells)) {
        std::ostringstream text;
        text << "the walkable geometry spans " << bmax[0] - bmin[0] << " x " << bmax[2] - bmin[2] << " m, more than "
             << kMaxGridCells << " cells of " << params.cellSize << " m on a side";
        result.error = text.str();
        return result;
    }
    rcConfig cfg = MakeConfig(params, bmin, bmax);

    // False switches off Recast's logging and timers.
    rcContext ctx(false);
    RecastStage s;
    rcTempVector<unsigned char> areas(ntris, 0);  // from the BlockHeap too: a build again takes it back
    // Marks the triangles flat enough to walk on; the loop after it takes the mark from those of
    // obstacle sources. These are still rasterized, so they block the space they fill.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, geometry.indices.data(), ntris, areas.data());
    for (int i = 0; i < ntris; ++i)
        if (!walkable[size_t(i)]) areas[i] = RC_NULL_AREA;
    bool ok = rcCreateHeightfield(&ctx, *s.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
              rcRasterizeTriangles(&ctx, verts, nverts, geometry.indices.data(), areas.data(), ntris, *s.solid,
                                   cfg.walkableClimb);
    if (ok) {
        // The order matters: this filter makes low steps walkable again and would undo the two
        // after it if it ran later.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *s.solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.solid);
        ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid, *s.compact) &&
             rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.compact);
        // Comes after the erosion, so a doorway covers only floor that agents can really reach,
        // and before the regions, which never mix areas. That is what gives the door floor
        // polygons of its own.
        for (const NavBox& door : doorways)
            if (ok) rcMarkBoxArea(&ctx, &door.min.x, &door.max.x, kNavDoorArea, *s.compact);
        ok = ok && rcBuildDistanceField(&ctx, *s.compact) &&
             rcBuildRegions(&ctx, *s.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
             rcBuildContours(&ctx, *s.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.contours) &&
             rcBuildPolyMesh(&ctx, *s.contours, cfg.maxVertsPerPoly, *s.polys) &&
             rcBuildPolyMeshDetail(&ctx, *s.polys, *s.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                   *s.detail);
    }
    if (!ok || s.polys->npolys == 0) {
        result.error = ok ? "no walkable floor" : "the voxel stage failed";
        return result;
    }
    // Recast leaves the flags at zero, and a Detour filter accepts only polygons that share a flag
    // with it, so unflagged floor would never be found.
    for (int i = 0; i < s.polys->npolys; ++i) s.polys->flags[i] = kNavWalkFlag;

    dtNavMeshCreateParams create{};
    create.verts = s.polys->verts;
    create.vertCount = s.polys->nverts;
    create.polys = s.polys->polys;
    create.polyAreas = s.polys->areas;
    create.polyFlags = s.polys->flags;
    create.polyCount = s.polys->npolys;
    create.nvp = s.polys->nvp;
    create.detailMeshes = s.detail->meshes;
    create.detailVerts = s.detail->verts;
    create.detailVertsCount = s.detail->nverts;
    create.detailTris = s.detail->tris;
    create.detailTriCount = s.detail->ntris;
    // Detour takes these in metres, not in the cell counts of the config.
    create.walkableHeight = params.height;
    create.walkableRadius = params.radius;
    create.walkableClimb = params.climb;
    rcVcopy(create.bmin, s.polys->bmin);
    rcVcopy(create.bmax, s.polys->bmax);
    create.cs = cfg.cs;
    create.ch = cfg.ch;
    create.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // Packs everything into one new block, so the result does not depend on the Recast structures
    // freed at return.
    if (!dtCreateNavMeshData(&create, &data, &size)) {
        result.error = "the Detour data could not be made";
        return result;
    }
    NavMeshPtr mesh(dtAllocNavMesh());
    // DT_TILE_FREE_DATA hands the block to the mesh, which frees it with itself. If init fails the
    // block was not taken over and is freed here.
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        result.error = "the Detour mesh could not be set up";
        return result;
    }
    result.mesh = std::move(mesh);
    result.polygons = s.polys->npolys;
    return result;
}

}  // namespace engine
