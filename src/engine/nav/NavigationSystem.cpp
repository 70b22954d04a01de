/*
 * Holds the navigation mesh of the enabled sources and moves the agents over it with a Detour
 * crowd. Sources, settings and doorways that come or go set dirty_, and the next OnInput builds
 * once for all of them, from a kept mesh, the scene's bake or Recast. OnPhysics then brings the
 * door flags up to date, passes destinations to the crowd, steps it and copies positions back to
 * the objects. The query and the crowd point into mesh_, so they are released before it is put
 * away and made anew after it changes.
 */
#include "engine/nav/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <string_view>
#include <chrono>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavDoorway.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

constexpr int kMaxAgents = 64;
// Detour sizes its agent grid from this value at init, so MakeParams caps each radius to it.
constexpr float kMaxAgentRadius = 2.0f;
constexpr int kQueryNodes = 2048;
// The longest polygon path FindPath follows.
constexpr int kPathPolygons = 256;
// How far from a destination the mesh is searched for its nearest point: near first, then wide.
constexpr float kNearExtents[3] = {2.0f, 4.0f, 2.0f};
// These are half sizes: the wide box reaches 100 m each way from the point, 200 m across.
constexpr float kWideExtents[3] = {100.0f, 100.0f, 100.0f};

// The ranges grow with the radius: 0.5 m gives 6 m for noticing neighbours and 15 m for
// straightening the path. A negative speed counts as 0.
dtCrowdAgentParams MakeParams(const NavAgent& agent) {
    dtCrowdAgentParams p{};
    p.radius = std::min(agent.radius, kMaxAgentRadius);
    p.height = agent.height;
    p.maxAcceleration = agent.acceleration;
    p.maxSpeed = std::max(0.0f, agent.speed);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    return p;
}

float Distance(const float* a, const float* b) { return std::sqrt(dtVdistSqr(a, b)); }

// No way through a shut door.
dtQueryFilter PathFilter() {
    dtQueryFilter filter;
    filter.setExcludeFlags(kNavClosedFlag);
    return filter;
}

}  // namespace

void NavigationSystem::CrowdDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
void NavigationSystem::QueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

// The crowd's agents and the kept meshes have their room from the start.
NavigationSystem::NavigationSystem(Engine& engine) : engine_(engine) {
    agents_.reserve(kMaxAgents);
    kept_.reserve(kKeptMeshes);
    bakeMiss_.reserve(64);
}
NavigationSystem::~NavigationSystem() = default;

// However many components registered since the last call, they cost one build.
void NavigationSystem::OnInput(Engine&) {
    if (!dirty_) return;
    dirty_ = false;
    Build();
}

// Ends with mesh, query and crowd all set, or with none of them when there is no source or the
// build failed.
void NavigationSystem::Build() {
    auto started = std::chrono::steady_clock::now();
    NavMeshInput& input = input_;
    // FillInput empties the vectors but keeps their memory for the next build.
    if (sources_.empty()) input = NavMeshInput{};
    else FillInput(input);
    uint64_t hash = input.Hash();
    ++revision_;
    if (mesh_ && !sources_.empty() && hash == inputHash_) {
        // The same walkable geometry (sources that came and went, or nothing that feeds the
        // mesh): the mesh, the crowd and the agents' paths stay.
        for (NavDoorway* d : doorways_) FindDoorwayPolygons(*d);
        return;
    }
    // An index means nothing outside the crowd that gave it, and -1 makes the other methods pass
    // the agent over until Join finds it a new place.
    for (NavAgent* a : agents_) a->crowdIndex_ = -1;
    crowd_.reset();
    query_.reset();
    // Must come before polygons_ and inputHash_ change, because the old mesh is stored together
    // with both.
    Keep();
    polygons_ = 0;
    if (sources_.empty()) return;

    inputHash_ = hash;
    // The scene of the first source decides which bake file is read.
    ReadBake(engine_.Scenes().NameOf(sources_.front()->gameObject().Scene()));
    const char* from = "kept";
    NavMeshResult made = TakeKept(hash);
    // The comma keeps both assignments under the condition. A miss here leaves the mesh null, so
    // the next line replaces the result and `from` alike.
    if (!made.mesh) made = OpenBake(bakeMiss_), from = "bake";
    if (!made.mesh) made = BuildNavMesh(input.geometry, input.walkable, input.params, input.doorways), from = "recast";
    if (!made.mesh) {
        // dirty_ is already cleared, so the next attempt waits until a source, settings or doorway
        // comes or goes.
        engine_.Fault("navigation mesh of " + sources_.front()->gameObject().Path() + " and " +
                      std::to_string(sources_.size() - 1) + " more sources: " + made.error);
        return;
    }
    mesh_ = std::move(made.mesh);
    polygons_ = made.polygons;
    // Recorded before the doorways' flags touch it, for the bake of every input the run showed:
    // a mesh opened from the bake has its tile from the copy read with the bake.
    if (!made_.count(hash)) {
        // extract takes the node out of the map, so the baked bytes move to made_ without being
        // copied. For a mesh from elsewhere the node is dropped and the tile copied from the mesh.
        auto baked = bakeTiles_.extract(hash);
        if (baked && std::string_view(from) == "bake")
            made_.insert(std::move(baked));
        else
            made_[hash] = NavMeshFile::TileOf(*mesh_);
    }
    query_.reset(dtAllocNavMeshQuery());
    query_->init(mesh_.get(), kQueryNodes);
    crowd_.reset(dtAllocCrowd());
    crowd_->init(kMaxAgents, kMaxAgentRadius, mesh_.get());
    // Agents use filter 0, since MakeParams leaves their filter type at zero. PathFilter sets the
    // same exclusion for FindPath.
    crowd_->getEditableFilter(0)->setExcludeFlags(kNavClosedFlag);
    for (NavDoorway* d : doorways_) FindDoorwayPolygons(*d);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // The reason for a miss is sent only after a Recast build, because bakeMiss_ is not cleared on
    // success and may be left from an earlier build.
    if (std::string_view(from) != "recast")
        engine_.GetTrace().Emit("navmesh_built", {{"polygons", polygons_}, {"from", from}, {"bake", bakePath_}});
    else
        engine_.GetTrace().Emit("navmesh_built",
                                {{"polygons", polygons_}, {"from", from}, {"bake", bakePath_}, {"bake_miss", bakeMiss_}});
    engine_.GetTrace().Timing("navmesh_built", {{"ms", ms}, {"polygons", polygons_}, {"from", from}});
    // Last, as Join needs both the crowd and the query.
    for (NavAgent* a : agents_) Join(*a);
}

NavMeshInput NavigationSystem::Input() const {
    NavMeshInput input;
    FillInput(input);
    return input;
}

void NavigationSystem::FillInput(NavMeshInput& input) const {
    input.geometry.vertices.clear();
    input.geometry.indices.clear();
    input.walkable.clear();
    input.doorways.clear();
    // Resets a reused input, so values of settings that have since been removed do not linger.
    input.params = NavMeshParams{};
    for (NavMeshSource* source : sources_) {
        colliders_.clear();
        source->gameObject().GetComponentsInChildren(colliders_);
        for (Collider* c : colliders_) {
            // Colliders that are switched off, not usable or mere triggers neither carry agents
            // nor block them.
            if (!c->IsActiveAndEnabled() || !c->Usable() || c->isTrigger) continue;
            glm::mat4 world = glm::translate(c->transform().WorldMatrix(), c->Center());
            c->AppendSurface(input.geometry, world);
            // resize gives the value only to new entries. If 12 triangles were there and this
            // collider added 12, flags 12 to 23 take the source's value and 0 to 11 stay.
            input.walkable.resize(input.geometry.indices.size() / 3, source->walkable);
        }
    }
    for (NavDoorway* d : doorways_) input.doorways.push_back(d->Box());
    if (!settings_.empty()) input.params = settings_.back()->Params();
}

// Moving mesh_ out leaves it null. New entries go to the back and the front one is dropped when
// the list is full; as TakeKept removes what it returns, the front is the mesh put away longest
// ago.
void NavigationSystem::Keep() {
    if (!mesh_) return;
    if (kept_.size() == kKeptMeshes) kept_.erase(kept_.begin());
    kept_.emplace_back(inputHash_, NavMeshResult{std::move(mesh_), polygons_, {}});
}

NavMeshResult NavigationSystem::TakeKept(uint64_t hash) {
    auto found = std::find_if(kept_.begin(), kept_.end(), [&](const auto& k) { return k.first == hash; });
    if (found == kept_.end()) return {};
    NavMeshResult taken = std::move(found->second);
    kept_.erase(found);
    return taken;
}

void NavigationSystem::ReadBake(const std::string& scene) {
    // A failed read is remembered too, so a missing file is not tried again while the scene stays
    // the same. The path is empty only before the first read, which must go ahead whatever the
    // scene is called.
    if (scene == bakeScene_ && !bakePath_.empty()) return;
    bakeScene_ = scene;
    bakePath_ = NavMeshFile::RelativePath(scene);
    bakeError_.clear();
    bakeFile_ = NavMeshFile::Read(engine_.GetContent().Dir() + "/" + bakePath_, bakeError_);
    bakeTiles_ = bakeFile_ ? bakeFile_->GetTiles() : NavMeshFile::Tiles{};
}

// Writes `miss` only when it returns no mesh.
NavMeshResult NavigationSystem::OpenBake(std::string& miss) const {
    if (!bakeFile_)
        miss = bakeError_;
    else if (!bakeFile_->Has(inputHash_))
        miss = NavMeshFile::kOtherInputs;  // no mesh opened, no message made
    else if (NavMeshResult opened = bakeFile_->Open(inputHash_); opened.mesh)
        return opened;
    else
        miss = opened.error;
    return {};
}

// Writes the tiles recorded by Build, not just the one in use.
bool NavigationSystem::WriteBake(const std::string& path, std::string& error) const {
    if (made_.empty()) {
        error = "no navigation mesh";
        return false;
    }
    return NavMeshFile::Write(path, made_, error);
}

// Returns three points per triangle, without indices, from the finer detail surface that follows
// the floor's height.
std::vector<glm::vec3> NavigationSystem::FloorTriangles() const {
    std::vector<glm::vec3> points;
    if (!mesh_) return points;
    const dtNavMesh& mesh = *mesh_;
    const dtMeshTile* tile = mesh.getTile(0);
    for (int i = 0; tile && tile->header && i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        const dtPolyDetail& detail = tile->detailMeshes[i];
        for (int t = 0; t < detail.triCount; ++t) {
            // Detour stores four bytes per detail triangle: three corner numbers and one of edge
            // flags, which is not needed here.
            const unsigned char* corners = &tile->detailTris[(detail.triBase + unsigned(t)) * 4];
            for (int k = 0; k < 3; ++k) {
                // Corner numbers below vertCount mean the polygon's own vertices, higher ones the
                // extra detail vertices. In a polygon of 5, corner 4 is its last vertex and corner
                // 6 is detail vertex vertBase + 1.
                const float* v = corners[k] < poly.vertCount
                                     ? &tile->verts[poly.verts[corners[k]] * 3]
                                     : &tile->detailVerts[(detail.vertBase + corners[k] - poly.vertCount) * 3];
                points.push_back(glm::make_vec3(v));
            }
        }
    }
    return points;
}

// The plain filter does not look at the closed flag, so a point on the floor of a shut doorway is
// found as well.
std::optional<glm::vec3> NavigationSystem::NearestPoint(glm::vec3 point) const {
    if (!query_) return std::nullopt;
    dtQueryFilter filter;
    for (const float* extents : {kNearExtents, kWideExtents}) {
        dtPolyRef ref = 0;
        glm::vec3 nearest;
        query_->findNearestPoly(&point.x, extents, &filter, &ref, &nearest.x);
        // Detour leaves the reference at 0 when the box holds no polygon; `nearest` has a value
        // only with a reference.
        if (ref) return nearest;
    }
    return std::nullopt;
}

bool NavigationSystem::FindPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) const {
    corners.clear();
    PathEnds ends;
    return FindEnds(from, to, ends) && FindPath(ends, corners);
}

// Searches the near box only and, unlike NearestPoint, passes over shut doorways. The references
// name polygons of the present mesh, so the ends must be found again after a rebuild.
bool NavigationSystem::FindEnds(glm::vec3 from, glm::vec3 to, PathEnds& ends) const {
    if (!query_) return false;
    dtQueryFilter filter = PathFilter();
    dtPolyRef start = 0, end = 0;
    query_->findNearestPoly(&from.x, kNearExtents, &filter, &start, &ends.from.x);
    query_->findNearestPoly(&to.x, kNearExtents, &filter, &end, &ends.to.x);
    ends.start = start, ends.end = end;
    return start && end;
}

bool NavigationSystem::FindPath(const PathEnds& ends, std::vector<glm::vec3>& corners) const {
    corners.clear();
    if (!query_) return false;
    dtQueryFilter filter = PathFilter();
    glm::vec3 a = ends.from, b = ends.to;
    dtPolyRef start = dtPolyRef(ends.start), end = dtPolyRef(ends.end);
    dtPolyRef polys[kPathPolygons];
    int count = 0;
    // A goal that cannot be reached still counts as success in Detour, with a path that stops
    // short; only invalid ends or an empty path give up here.
    if (dtStatusFailed(query_->findPath(start, end, &a.x, &b.x, &filter, polys, &count, kPathPolygons)) || count == 0)
        return false;
    // A partial path ends on the polygon nearest the goal: walk to the nearest point on it.
    if (polys[count - 1] != end) query_->closestPointOnPoly(polys[count - 1], &b.x, &b.x, nullptr);
    float points[kPathPolygons * 3];
    int made = 0;
    // Draws the tightest line through the chain of polygons and gives its corners, start and end
    // included.
    query_->findStraightPath(&a.x, &b.x, polys, count, points, nullptr, nullptr, &made, kPathPolygons);
    for (int i = 0; i < made; ++i) corners.emplace_back(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
    return made > 0;
}

// ---------------------------------------------------------------- registration

void NavigationSystem::Add(NavMeshSource& source) {
    sources_.push_back(&source);
    dirty_ = true;
}

void NavigationSystem::Remove(NavMeshSource& source) {
    std::erase(sources_, &source);
    dirty_ = true;
}

void NavigationSystem::Add(NavMeshSettings& settings) {
    settings_.push_back(&settings);
    dirty_ = true;
}

void NavigationSystem::Remove(NavMeshSettings& settings) {
    std::erase(settings_, &settings);
    dirty_ = true;
}

// Agents do not feed the mesh, so nothing is rebuilt. Before there is a crowd Join does nothing,
// and Build joins the agent later.
void NavigationSystem::Add(NavAgent& agent) {
    agents_.push_back(&agent);
    Join(agent);
}

void NavigationSystem::Remove(NavAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    std::erase(agents_, &agent);
}

void NavigationSystem::Add(NavDoorway& doorway) {
    doorways_.push_back(&doorway);
    dirty_ = true;
}

void NavigationSystem::Remove(NavDoorway& doorway) {
    // The flag sits in the mesh, so it is cleared while polys_ still names the polygons. Once the
    // doorway is off the list nothing else would open them, not even when a kept mesh returns.
    if (mesh_ && doorway.closedOnMesh_) SetDoorwayClosed(doorway, false);
    std::erase(doorways_, &doorway);
    dirty_ = true;
}

// A mesh kept from before may still carry the closed flags it had: they are cleared here
// and the next step sets them again from the leaves.
void NavigationSystem::FindDoorwayPolygons(NavDoorway& doorway) {
    doorway.polys_.clear();
    doorway.closedOnMesh_ = false;
    const dtNavMesh& mesh = *mesh_;
    const dtMeshTile* tile = mesh.getTile(0);
    NavBox box = doorway.Box();
    for (int i = 0; tile && tile->header && i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        if (poly.getArea() != kNavDoorArea || poly.vertCount == 0) continue;
        // The average of the corners decides which doorway a polygon belongs to. The corners
        // themselves are rounded to cells and can fall just outside the box.
        glm::vec3 middle(0.0f);
        for (int k = 0; k < poly.vertCount; ++k) middle += glm::make_vec3(&tile->verts[poly.verts[k] * 3]);
        middle /= float(poly.vertCount);
        if (glm::all(glm::greaterThanEqual(middle, box.min)) && glm::all(glm::lessThanEqual(middle, box.max)))
            doorway.polys_.push_back(mesh.getPolyRefBase(tile) | dtPolyRef(i));
    }
    for (uint64_t ref : doorway.polys_) mesh_->setPolyFlags(dtPolyRef(ref), kNavWalkFlag);
}

// Changes flags in place, with no rebuild. setPolyFlags replaces the whole value, so the walk flag
// goes along each time: 1 when open, 3 when shut.
void NavigationSystem::SetDoorwayClosed(NavDoorway& doorway, bool closed) {
    ++revision_;
    doorway.closedOnMesh_ = closed;
    for (uint64_t ref : doorway.polys_)
        mesh_->setPolyFlags(dtPolyRef(ref), closed ? kNavWalkFlag | kNavClosedFlag : kNavWalkFlag);
    Trace& trace = engine_.GetTrace();
    if (trace.PhysicsDetail())
        trace.Emit("nav_doorway", {{"object", doorway.gameObject().Name()}, {"open", !closed}});
}

// Gives the agent a new place in the crowd, at the mesh point nearest its object. It must hold no
// place already, or the old one would stay occupied.
void NavigationSystem::Join(NavAgent& agent) {
    if (!crowd_) return;
    dtCrowdAgentParams params = MakeParams(agent);
    glm::vec3 at = agent.transform().Position();
    if (auto onMesh = NearestPoint(at)) at = *onMesh;
    agent.crowdIndex_ = crowd_->addAgent(&at.x, &params);
    // The index is negative when all 64 places are taken; the agent then stands still until a
    // later Join succeeds.
    if (agent.crowdIndex_ < 0) agent.Fault("no room for another navigation agent");
    // A new crowd agent has no target, so this carries the destination over a rebuild or a warp.
    agent.requestPending_ = agent.hasDestination_;
}

// Radius, height, acceleration and speed reach the crowd only here and in Join, whereas
// angularSpeed and stoppingDistance are read at each step.
void NavigationSystem::ParametersChanged(NavAgent& agent) {
    if (!crowd_ || agent.crowdIndex_ < 0) return;
    dtCrowdAgentParams params = MakeParams(agent);
    crowd_->updateAgentParameters(agent.crowdIndex_, &params);
}

void NavigationSystem::Halt(NavAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->resetMoveTarget(agent.crowdIndex_);
}

void NavigationSystem::Warp(NavAgent& agent) {
    if (!crowd_ || agent.crowdIndex_ < 0) return;
    // Leaving and joining again drops the old path and velocity. NavAgent::Warp has already moved
    // the object, which is where Join looks; the object is then set on the mesh point found.
    crowd_->removeAgent(agent.crowdIndex_);
    Join(agent);
    if (agent.crowdIndex_ >= 0) agent.transform().SetPosition(glm::make_vec3(crowd_->getAgent(agent.crowdIndex_)->npos));
}

float NavigationSystem::RemainingDistance(const NavAgent& agent) const {
    if (!crowd_ || agent.crowdIndex_ < 0 || !agent.hasDestination_) return 0.0f;
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    // While the crowd is still working on a path, the straight distance to the target stands in
    // for its length.
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return ag->targetState == DT_CROWDAGENT_TARGET_NONE ? 0.0f
                                                                                : Distance(ag->npos, ag->targetPos);
    float distance = 0.0f;
    const float* from = ag->npos;
    // The crowd knows only the next few corners. If the last one is not the end, the rest is added
    // as a straight line, so the sum can fall short of the real path: corners after 3 m and 4 m
    // more, with the target 5 m beyond, give 12 m.
    for (int i = 0; i < ag->ncorners; ++i) {
        distance += Distance(from, &ag->cornerVerts[i * 3]);
        from = &ag->cornerVerts[i * 3];
    }
    if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        distance += Distance(from, ag->corridor.getTarget());
    return distance;
}

glm::vec3 NavigationSystem::VelocityOf(const NavAgent& agent) const {
    if (!crowd_ || agent.crowdIndex_ < 0) return glm::vec3(0.0f);
    return glm::make_vec3(crowd_->getAgent(agent.crowdIndex_)->vel);
}

// ---------------------------------------------------------------- the step

void NavigationSystem::Request(NavAgent& agent) {
    // Recorded even if no polygon is found below, or the same destination would be asked for again
    // at every step.
    agent.requested_ = agent.destination_;
    agent.requestFrame_ = engine_.GetTime().frame;
    agent.requestPending_ = false;
    // No closed flag here: a destination in a shut doorway keeps its own point, and the crowd's
    // filter decides how near the agent gets.
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.0f);
    for (const float* extents : {kNearExtents, kWideExtents}) {
        query_->findNearestPoly(&agent.destination_.x, extents, &filter, &ref, &nearest.x);
        if (ref) break;
    }
    // Without a polygon even in the wide box, the crowd keeps the target it had.
    if (ref) crowd_->requestMoveTarget(agent.crowdIndex_, ref, &nearest.x);
    Trace& trace = engine_.GetTrace();
    if (trace.PhysicsDetail())
        trace.Emit("agent_destination",
                   {{"agent", agent.gameObject().Name()},
                    {"destination", agent.destination_},
                    {"reachable", ref != 0}});
}

void NavigationSystem::Follow(NavAgent& agent, float dt) {
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    if (!ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING) return;
    Transform& t = agent.transform();
    t.SetPosition(glm::make_vec3(ag->npos));
    // Height is left out, so an agent on a ramp stays upright. The limit is on the squared speed:
    // below 0.01 m/s the object keeps its facing instead of turning with tiny drifts.
    glm::vec3 heading(ag->vel[0], 0.0f, ag->vel[2]);
    if (glm::dot(heading, heading) > 1e-4f) {
        // +Z is forward: a turn of `yaw` about Y faces (sin yaw, 0, cos yaw).
        glm::quat facing = glm::angleAxis(std::atan2(heading.x, heading.z), glm::vec3(0, 1, 0));
        glm::quat current = t.Rotation();
        float angle = 2.0f * std::acos(std::clamp(std::abs(glm::dot(current, facing)), 0.0f, 1.0f));
        // At 120 degrees per second and a dt of 0.02 s the step is 2.4 degrees, so a turn of 90
        // uses 2.4 / 90 of the slerp. An angle within the step is taken whole, which also avoids
        // dividing by zero.
        float step = glm::radians(agent.angularSpeed) * dt;
        t.SetRotation(glm::normalize(glm::slerp(current, facing, angle <= step ? 1.0f : step / angle)));
    }
    // Waits for a valid target, as RemainingDistance is only an estimate before that. Dropping the
    // target leaves hasDestination_ set with nothing pending, so the agent rests until the
    // destination moves.
    if (agent.stoppingDistance > 0.0f && agent.hasDestination_ && !agent.stopped_ &&
        ag->targetState == DT_CROWDAGENT_TARGET_VALID && RemainingDistance(agent) <= agent.stoppingDistance)
        crowd_->resetMoveTarget(agent.crowdIndex_);
}

void NavigationSystem::OnPhysics(Engine&, float dt) {
    if (!crowd_ || dt <= 0.0f) return;
    // Comes before the requests and the crowd's update, so paths planned in this step already
    // respect the doors.
    for (NavDoorway* d : doorways_)
        if (bool closed = !d->Open(); closed != d->closedOnMesh_) SetDoorwayClosed(*d, closed);
    uint64_t frame = engine_.GetTime().frame;
    for (NavAgent* a : agents_) {
        if (a->crowdIndex_ < 0 || !a->hasDestination_ || a->stopped_) continue;
        // A destination that jumped further than kReplanDistance is requested at once; a smaller
        // shift waits for kReplanFrames since the last request, so following a moving target does
        // not replan at each step. Shifts up to 1e-4 count as none.
        float moved = glm::distance(a->destination_, a->requested_);
        if (a->requestPending_ || moved > kReplanDistance || (moved > 1e-4f && frame - a->requestFrame_ >= kReplanFrames))
            Request(*a);
    }
    crowd_->update(dt, nullptr);
    // After the update, so the objects take this step's positions and velocities.
    for (NavAgent* a : agents_)
        if (a->crowdIndex_ >= 0) Follow(*a, dt);
}

}  // namespace engine
