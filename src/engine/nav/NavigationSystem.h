#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/System.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavMeshInput.h"

class dtCrowd;
class dtNavMeshQuery;

namespace engine {

class Engine;
class Collider;
class NavAgent;
class NavDoorway;
class NavMeshSettings;
class NavMeshSource;

// The navigation mesh and the crowd of agents walking on it.
// The mesh is (re)made at the start of the first frame after the set of
// NavMeshSource objects changed (a scene's objects were created or removed),
// unless its inputs hash as the current mesh's: taken back from the last few
// meshes it replaced when one was made from the same inputs, else loaded from
// the scene's baked file (NavMeshFile, read once a scene) when it holds one baked from the same
// inputs, else built with Recast. Traced as "navmesh_built"
// {polygons, from: "kept" | "bake" | "recast", bake, and why not baked: bake_miss}, its
// wall-clock time {ms, polygons, from} written to the timings file. Agents
// move in the physics step, before the physics world, so their volumes
// follow at once. A shut doorway (NavDoorway) is left out of every path from
// the step its leaf shuts until it opens again; with physics detail each change
// is traced as "nav_doorway" {object, open}.
class NavigationSystem : public System {
public:
    explicit NavigationSystem(Engine& engine);
    ~NavigationSystem() override;

    void OnInput(Engine& engine) override;
    void OnPhysics(Engine& engine, float dt) override;

    bool HasMesh() const { return mesh_ != nullptr; }
    int PolygonCount() const { return polygons_; }
    // The nearest point of the mesh within a few units of `point`.
    std::optional<glm::vec3> NearestPoint(glm::vec3 point) const;
    // The walk from `from` to `to` along the mesh: its corners, the end point last, written
    // into `corners` (its room is reused). False when either end is off the mesh or no
    // polygon path joins them; a path that runs out of room ends at its nearest reach.
    bool FindPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) const;
    // Where a path's ends lie on the mesh: their polygons and the points of those nearest the
    // ends asked. FindPath is FindEnds and then the walk between them, which depends on nothing
    // else while Revision() stands.
    struct PathEnds {
        uint64_t start = 0, end = 0;
        glm::vec3 from{0.0f}, to{0.0f};
    };
    bool FindEnds(glm::vec3 from, glm::vec3 to, PathEnds& ends) const;
    bool FindPath(const PathEnds& ends, std::vector<glm::vec3>& corners) const;
    // Changes whenever a path may come out otherwise: the mesh made, kept, baked or cleared,
    // or a doorway shut or opened on it. While it stands, a path asked again is the same.
    uint64_t Revision() const { return revision_; }
    // What the mesh is made from now: the sources' colliders and the settings.
    NavMeshInput Input() const;
    // The hash of the inputs the current mesh was made from.
    uint64_t InputHash() const { return inputHash_; }
    // Bakes every mesh made in this run (one for each set of inputs) into `path`;
    // false with `error` when there is none or it cannot be written.
    bool WriteBake(const std::string& path, std::string& error) const;
    // The tile of every mesh made in this run, by the hash of its inputs.
    const NavMeshFile::Tiles& MadeMeshes() const { return made_; }
    // The walkable surface of the mesh as world-space triangles, three points each.
    std::vector<glm::vec3> FloorTriangles() const;

    // ---- used by the navigation components ----
    void Add(NavMeshSource& source);
    void Remove(NavMeshSource& source);
    void Add(NavMeshSettings& settings);
    void Remove(NavMeshSettings& settings);
    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);
    void Add(NavDoorway& doorway);
    void Remove(NavDoorway& doorway);
    void ParametersChanged(NavAgent& agent);
    void Halt(NavAgent& agent);
    void Warp(NavAgent& agent);
    float RemainingDistance(const NavAgent& agent) const;
    glm::vec3 VelocityOf(const NavAgent& agent) const;

    // A destination is handed to the crowd again when it moved this far, or
    // when it moved at all and this many frames passed since the last request.
    static constexpr float kReplanDistance = 1.0f;
    static constexpr uint64_t kReplanFrames = 15;

private:
    void Build();
    // Fills `input` with what the mesh is made from now, reusing its room.
    void FillInput(NavMeshInput& input) const;
    // The mesh going out is kept (the last few, by the hash of their inputs), so the
    // geometry coming back (a section shown again) takes it instead of a build.
    void Keep();
    NavMeshResult TakeKept(uint64_t hash);
    // Reads the baked file of `scene` unless it is the scene of the file read last.
    void ReadBake(const std::string& scene);
    // The mesh baked from the current inputs; no mesh and `miss` saying why when there is none.
    NavMeshResult OpenBake(std::string& miss) const;
    void Join(NavAgent& agent);
    void Request(NavAgent& agent);
    void Follow(NavAgent& agent, float dt);
    void FindDoorwayPolygons(NavDoorway& doorway);
    void SetDoorwayClosed(NavDoorway& doorway, bool closed);

    Engine& engine_;
    std::vector<NavMeshSource*> sources_;
    std::vector<NavMeshSettings*> settings_;
    std::vector<NavAgent*> agents_;
    std::vector<NavDoorway*> doorways_;
    bool dirty_ = false;
    uint64_t revision_ = 0;
    // The inputs of the latest Build and the colliders of one source, kept for their room:
    // the set of sources changes during play (a section shown or hidden).
    NavMeshInput input_;
    mutable std::vector<Collider*> colliders_;
    NavMeshPtr mesh_;
    int polygons_ = 0;
    uint64_t inputHash_ = 0;
    static constexpr size_t kKeptMeshes = 4;
    std::vector<std::pair<uint64_t, NavMeshResult>> kept_;
    NavMeshFile::Tiles made_;
    // The tiles of the bake last read that no mesh of this run has taken yet: one opened
    // moves into `made_`, so that recording it copies nothing then.
    NavMeshFile::Tiles bakeTiles_;
    // The baked file last read (or found unreadable), of the scene `bakeScene_`.
    std::string bakeScene_, bakePath_, bakeError_;
    std::string bakeMiss_;  // why the latest mesh was not taken from the bake; its room kept
    std::optional<NavMeshFile> bakeFile_;
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
};

}  // namespace engine
