// One physics step of a level-sized scene: 500 static boxes, 60 trigger
// volumes, one agent chasing a moving target, one character walking, 10 rays
// of 30 m. BM_PhysicsStep runs it through the engine (a whole engine frame);
// BM_PhysicsStepRaw does the same work on Bullet and Detour directly, with the
// level as 500 boxes (0), as one triangle mesh for everything (1), or as boxes
// with a triangle mesh for the rays only (2: the stock character controller
// sweeps in its ghost's world only, so its boxes must stay in the main world).
// BM_PhysicsTreeBuild builds the bounding tree of a level chunk's merged mesh.
#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/nav/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/QuantizedTree.h"
#include "engine/physics/Raycast.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Layout and motion come from small functions of an index or a frame number, so the engine's scene
// and the one set up by hand on Bullet and Detour get the same boxes, triggers, target and walk.
// On the engine side three components apply the motion and BuildScene assembles the objects; on
// the library side one lambda does a whole frame's work. Both run 120 untimed steps first, and
// both read the allocation counter just outside the timed loop, so setup stays out of the figures.
// The tree benchmark merges boxes from the same list.
constexpr float kDt = 1.0f / 60.0f;

// The level: 100 floor tiles of 6 x 6 m and 400 pillars on a 3 m grid (500 boxes).
struct Box {
    glm::vec3 center, size;
};
// The tiles come first and the pillars after them, which matters to BM_PhysicsTreeBuild as it
// takes boxes from the front. Tile centres run from -27 to 27, so the floor spans -30 to 30 m with
// its top at y = 0, where the pillars stand.
std::vector<Box> LevelBoxes() {
    std::vector<Box> boxes;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) boxes.push_back({{-27.0f + 6 * i, -0.1f, -27.0f + 6 * j}, {6, 0.2f, 6}});
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j) boxes.push_back({{-28.5f + 3 * i, 1.5f, -28.5f + 3 * j}, {0.6f, 3, 0.6f}});
    return boxes;
}
// Ten columns 5 m apart and rows 8 m apart: index 23 is column 3, row 2, at x = -8.5, z = -7.5.
// With a radius of 1 m no two volumes touch.
glm::vec3 TriggerAt(int i) { return {-25.0f + 5.0f * float(i % 10) + 1.5f, 1.0f, -25.0f + 8.0f * float(i / 10) + 1.5f}; }
// A circle of 12 m radius at 0.3 rad/s, which is 3.6 m/s against the agent's 2 m/s, so the agent
// keeps having a way to go. The position depends on the frame number alone, which makes runs
// repeatable.
glm::vec3 TargetAt(uint64_t frame) {
    float t = float(frame) * kDt * 0.3f;
    return {12.0f * std::sin(t) + 1.5f, 0.0f, 12.0f * std::cos(t) + 1.5f};
}
// The displacement for one step, not a velocity: 2 m/s for 1/60 s is about 3.3 cm. The heading
// turns at 0.5 rad/s, which bends the path into a circle of 4 m radius.
glm::vec3 WalkAt(uint64_t frame) {
    float t = float(frame) * kDt * 0.5f;
    return glm::vec3(std::cos(t), 0.0f, -std::sin(t)) * (2.0f * kDt);
}
// Steps of 0.628 rad are about 36 degrees, so ten rays go once round. The slope takes a 30 m ray
// down by about 1.5 m. The vector is slightly longer than 1.
glm::vec3 RayDirection(int i) {
    float a = float(i) * 0.628f;
    return {std::sin(a), -0.05f, std::cos(a)};
}

// ---------------------------------------------------------------- through the engine

class Chaser : public engine::Component {
public:
    void Update() override {
        gameObject().GetComponent<engine::NavAgent>()->SetDestination(TargetAt(engine().GetTime().frame));
    }
};
class Walker : public engine::Component {
public:
    void FixedUpdate() override {
        // WalkAt has no vertical part, so 5 cm downward is added to each move to press the
        // character onto the floor.
        gameObject().GetComponent<engine::CharacterController>()->Move(WalkAt(engine().GetTime().frame) -
                                                                        glm::vec3(0, 0.05f, 0));
    }
};
class Looker : public engine::Component {
public:
    int hits = 0;
    void Update() override {
        for (int i = 0; i < 10; ++i)
            hits += engine::Raycast(engine(), transform().Position(), RayDirection(i), 30.0f).has_value();
    }
};

// The scene through the engine, settled; the player's controller.
engine::CharacterController& BuildScene(engine::Engine& e) {
    engine::AddNavigationSystem(e);
    engine::AddPhysicsSystem(e);
    engine::GameObject& level = e.CreateObject("Level", 1);
    level.AddComponent<engine::NavMeshSource>();
    for (const Box& b : LevelBoxes()) {
        // The boxes are children of the object that carries the NavMeshSource;
        // BM_PhysicsStepLevelChange also finds them through this parent.
        engine::GameObject& o = e.CreateObject("Box", 1, &level);
        o.transform.localPosition = b.center;
        o.AddComponent<engine::BoxCollider>().size = b.size;
    }
    for (int i = 0; i < 60; ++i) {
        engine::GameObject& o = e.CreateObject("Zone", 1);
        o.transform.localPosition = TriggerAt(i);
        auto& s = o.AddComponent<engine::SphereCollider>();
        s.radius = 1.0f;
        s.isTrigger = true;
    }
    engine::GameObject& ghost = e.CreateObject("Ghost", 1);
    ghost.transform.localPosition = {-10.5f, 0, -10.5f};
    ghost.AddComponent<engine::NavAgent>().speed = 2.0f;
    ghost.AddComponent<Chaser>();
    engine::GameObject& player = e.CreateObject("Player", 1);
    player.transform.localPosition = {1.5f, 0.02f, 1.5f};
    // The capsule's centre is half its height above the object's origin, so the origin is at the
    // feet. The raw benchmark builds the same capsule from a radius and a cylinder length.
    auto& cc = player.AddComponent<engine::CharacterController>();
    cc.radius = 0.4f;
    cc.height = 1.8f;
    cc.center = {0, 0.9f, 0};
    player.AddComponent<Walker>();
    player.AddComponent<Looker>();
    for (int i = 0; i < 120; ++i) e.Step();  // mesh built, everyone settled
    return cc;
}

void BM_PhysicsStep(benchmark::State& state) {
    engine::Registry registry;
    engine::Engine e(registry, "/nonexistent");
    engine::CharacterController& cc = BuildScene(e);
    engine::GameObject& player = cc.gameObject();
    // Read after BuildScene, so that only allocations of the timed frames are divided by their
    // number.
    uint64_t frames = 0, allocsBefore = alloc_counter::Count();
    for (auto _ : state) {
        e.Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(alloc_counter::Count() - allocsBefore) / double(frames);
    // These two figures show that the character still stands on the floor after the run; a fall
    // would make the timing meaningless.
    state.counters["grounded"] = cc.IsGrounded();
    state.counters["player_y"] = player.transform.Position().y;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same frame when one level box leaves it (0: switched off; its
// triangles are passed over from then on) or joins it (1: switched on; the
// merged level mesh is built again).
void BM_PhysicsStepLevelChange(benchmark::State& state) {
    bool join = state.range(0) == 1;
    engine::Registry registry;
    engine::Engine e(registry, "/nonexistent");
    BuildScene(e);
    std::vector<engine::BoxCollider*> boxes;
    for (engine::GameObject* o : e.FindByName("Level")->Children()) boxes.push_back(o->GetComponent<engine::BoxCollider>());
    // Starting at the end makes the first iteration go through the reset below, so the starting
    // state is set in one place.
    size_t next = boxes.size();
    for (auto _ : state) {
        if (next == boxes.size()) {  // every box changed: back to the start
            state.PauseTiming();
            // All boxes get the state opposite to the one being timed, and one untimed step takes
            // in that bulk change. For a join the level then grows from 1 box to 500 over a pass,
            // for a leave it shrinks from 500, so the mean covers levels of many sizes.
            for (auto* b : boxes) b->SetEnabled(!join);
            e.Step();
            next = 0;
            state.ResumeTiming();
        }
        boxes[next++]->SetEnabled(join);
        e.Step();
    }
}
BENCHMARK(BM_PhysicsStepLevelChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A crowd of trigger volumes on kinematic bodies in one spot, each touching
// every other (many copies of one character standing together), circling so
// that contacts begin and end: the cost of gathering and delivering contacts
// as their number grows with the square of the crowd.
void BM_PhysicsTriggerCrowd(benchmark::State& state) {
    engine::Registry registry;
    engine::Engine e(registry, "/nonexistent");
    engine::AddPhysicsSystem(e);
    std::vector<engine::GameObject*> crowd;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& o = e.CreateObject("Member", 1);
        // The loop below writes the positions itself, so the bodies must not be moved by the
        // simulation.
        o.AddComponent<engine::Rigidbody>().isKinematic = true;
        auto& s = o.AddComponent<engine::SphereCollider>();
        s.radius = 1.0f;
        s.isTrigger = true;
        crowd.push_back(&o);
    }
    uint64_t frame = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < crowd.size(); ++i) {
            float a = 0.05f * float(frame) + 0.37f * float(i);
            crowd[i]->transform.localPosition = {1.2f * std::sin(a), 0.0f, 1.2f * std::cos(a)};
        }
        e.Step();
        ++frame;
    }
}
// Ten times the members make about a hundred times the possible pairs: 190 for 20, 19,900 for 200.
BENCHMARK(BM_PhysicsTriggerCrowd)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- directly on the libraries

engine::TriangleMesh LevelMesh() {
    engine::TriangleMesh mesh;
    for (const Box& b : LevelBoxes()) {
        glm::mat4 m(1.0f);
        m[3] = glm::vec4(b.center, 1.0f);
        mesh.Append(engine::BoxMesh(b.size), m);
    }
    return mesh;
}

// The benchmark's argument is cast straight to this type, so the order must stay that of the
// arguments 0, 1 and 2.
enum class RawLevel { Boxes, Mesh, BoxesAndRayMesh };
// Any value but -1 would do, as that is the user index Bullet gives an object by default and the
// one the boxes keep.
constexpr int kRayMeshTag = 1;

// Rays pass triggers and the character they start in; with a ray mesh they
// skip the boxes and meet only it.
struct RawRay : btCollisionWorld::ClosestRayResultCallback {
    RawRay(const btVector3& from, const btVector3& to, const btCollisionObject* self, bool rayMesh)
        : ClosestRayResultCallback(from, to), self(self), rayMesh(rayMesh) {
        // Applies to triangle meshes only: a triangle met from behind is no hit, so a ray can
        // leave a closed mesh it started in.
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    const btCollisionObject* self;
    bool rayMesh;
    // This replaces Bullet's test of filter groups and masks altogether. It has to: the ray mesh
    // is added with mask 0, which the stock test would turn away.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
        // With the ray mesh on, a level box (static, index -1) is refused and the mesh (static,
        // index 1) is accepted. Objects that are not static go on to the line below.
        if (rayMesh && o->isStaticObject()) return o->getUserIndex() == kRayMeshTag;
        return true;
    }
};

void BM_PhysicsStepRaw(benchmark::State& state) {
    auto layout = RawLevel(state.range(0));
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    // Bullet then recomputes bounds for active objects only. Static bodies are put to sleep when
    // added, so the level boxes cost no new bounds each step.
    world.setForceUpdateAllAabbs(false);
    btGhostPairCallback ghostPairs;
    // Without this callback ghost objects get no overlap lists: the triggers would count nothing
    // and the character controller would find no obstacles to recover from.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    std::vector<std::unique_ptr<btBoxShape>> boxShapes;
    std::vector<std::unique_ptr<btRigidBody>> boxes;
    if (layout != RawLevel::Mesh)
        for (const Box& b : LevelBoxes()) {
            // Bullet wants half extents: a tile of 6 x 0.2 x 6 becomes 3 x 0.1 x 3. The world and
            // the bodies hold plain pointers, so the two vectors own everything.
            boxShapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
            // Mass 0 makes the body static. With no motion state, its pose comes from the start
            // transform set on the next line.
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, boxShapes.back().get());
            info.m_startWorldTransform.setOrigin(btVector3(b.center.x, b.center.y, b.center.z));
            boxes.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(boxes.back().get());
        }
    engine::TriangleMesh mesh = LevelMesh();
    // The array refers to the mesh's memory and copies nothing, so the mesh must neither change
    // nor go away while the shape is in use.
    btTriangleIndexVertexArray arrays(int(mesh.indices.size() / 3), mesh.indices.data(), int(3 * sizeof(int)),
                                      int(mesh.vertices.size()), &mesh.vertices[0].x, int(sizeof(glm::vec3)));
    btBvhTriangleMeshShape meshShape(&arrays, true);
    btCollisionObject meshObject;
    meshObject.setCollisionShape(&meshShape);
    if (layout == RawLevel::Mesh) {
        // Leaving static objects out of the mask keeps the level from pairing with other static
        // things.
        world.addCollisionObject(&meshObject, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    } else if (layout == RawLevel::BoxesAndRayMesh) {
        meshObject.setUserIndex(kRayMeshTag);
        world.addCollisionObject(&meshObject, btBroadphaseProxy::StaticFilter, 0);  // in no pair
    }
    btSphereShape triggerShape(1.0f);
    std::vector<std::unique_ptr<btGhostObject>> triggers;
    for (int i = 0; i < 60; ++i) {
        auto g = std::make_unique<btGhostObject>();
        g->setCollisionShape(&triggerShape);
        g->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        glm::vec3 p = TriggerAt(i);
        g->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        // Neither the level nor other triggers pass this mask, so the character is the one object
        // a trigger can pair with. The transform is set before adding, since adding computes the
        // bounds from it.
        world.addCollisionObject(g.get(), btBroadphaseProxy::SensorTrigger,
                                 btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::StaticFilter &
                                     ~btBroadphaseProxy::SensorTrigger);
        triggers.push_back(std::move(g));
    }
    // The second number is the length between the two cap centres: 1.0 + 2 x 0.4 gives 1.8 m in
    // all. With its centre at 0.92 the capsule starts 2 cm above the floor, as the engine's player
    // does.
    btCapsuleShape capsule(0.4f, 1.0f);
    btPairCachingGhostObject ghost;
    ghost.setCollisionShape(&capsule);
    ghost.setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
    btKinematicCharacterController character(&ghost, &capsule, 0.3f, btVector3(0, 1, 0));
    ghost.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(1.5f, 0.92f, 1.5f)));
    world.addCollisionObject(&ghost, btBroadphaseProxy::CharacterFilter, btBroadphaseProxy::AllFilter);
    // As an action the character is moved inside stepSimulation, so its walk must be set before
    // that call.
    world.addAction(&character);

    engine::NavMeshResult nav = engine::BuildNavMesh(mesh, std::vector<bool>(mesh.indices.size() / 3, true), {});
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(nav.mesh.get(), 2048);
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(64, 2.0f, nav.mesh.get());
    dtCrowdAgentParams params{};
    params.radius = 0.5f;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 2.0f;
    params.collisionQueryRange = 6.0f;
    params.pathOptimizationRange = 15.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    float start[3] = {-10.5f, 0, -10.5f};
    int agent = crowd->addAgent(start, &params);
    dtQueryFilter filter;
    const float extents[3] = {2, 4, 2};

    uint64_t frame = 0;
    int hits = 0, overlaps = 0;
    glm::vec3 agentPos(0.0f);
    auto step = [&] {
        ++frame;
        glm::vec3 target = TargetAt(frame);
        // True on frames 1, 16, 31 and so on: the path target is renewed four times a second,
        // starting with the first step.
        if (frame % 15 == 1) {
            dtPolyRef ref;
            float nearest[3];
            query->findNearestPoly(&target.x, extents, &filter, &ref, nearest);
            crowd->requestMoveTarget(agent, ref, nearest);
        }
        crowd->update(kDt, nullptr);
        agentPos = glm::vec3(crowd->getAgent(agent)->npos[0], 0, 0);
        // The division and the multiplication on the next line cancel out: setWalkDirection takes
        // a displacement per step, despite the name.
        glm::vec3 walk = WalkAt(frame) / kDt;
        character.setWalkDirection(btVector3(walk.x, 0, walk.z) * kDt);
        // With 0 substeps Bullet takes exactly one step of the given length, without saving up
        // time or interpolating.
        world.stepSimulation(kDt, 0);
        btVector3 eye = ghost.getWorldTransform().getOrigin();
        for (int i = 0; i < 10; ++i) {
            glm::vec3 d = glm::normalize(RayDirection(i)) * 30.0f;
            btVector3 to = eye + btVector3(d.x, d.y, d.z);
            RawRay ray(eye, to, &ghost, layout == RawLevel::BoxesAndRayMesh);
            world.rayTest(eye, to, ray);
            hits += ray.hasHit();
        }
        // These lists come from the broadphase, so they count overlapping bounds and not exact
        // contacts.
        for (auto& t : triggers) overlaps += t->getNumOverlappingObjects();
    };
    for (int i = 0; i < 120; ++i) step();
    uint64_t frames = 0, allocsBefore = alloc_counter::Count();
    for (auto _ : state) {
        step();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(alloc_counter::Count() - allocsBefore) / double(frames);
    // Using the sums keeps the compiler from dropping the work that produced them.
    benchmark::DoNotOptimize(hits + overlaps + int(agentPos.x));
    // The shapes, bodies and ghosts were declared after the world and are destroyed before it,
    // while its destructor still visits whatever it holds. Everything must therefore be taken out
    // here.
    world.removeAction(&character);
    world.removeCollisionObject(&ghost);
    for (auto& t : triggers) world.removeCollisionObject(t.get());
    for (auto& b : boxes) world.removeRigidBody(b.get());
    // With plain boxes the mesh object was not added and has no broadphase handle.
    if (meshObject.getBroadphaseHandle()) world.removeCollisionObject(&meshObject);
    // Both hold plain pointers into the navigation mesh, which `nav` releases at the end of the
    // function.
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
}
BENCHMARK(BM_PhysicsStepRaw)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// ---------------------------------------------------------------- a level chunk's tree

// Bullet's build again in the same arrays, as level chunks built their trees before.
struct BulletTree : btOptimizedBvh {
    void Rebuild(btStridingMeshInterface* mesh, const btVector3& low, const btVector3& high) {
        // Bullet's build appends leaves, so those of the last round must go first. resize(0)
        // empties an array without giving back its memory.
        m_quantizedLeafNodes.resize(0);
        m_quantizedContiguousNodes.resize(0);
        m_SubtreeHeaders.resize(0);
        build(mesh, true, low, high);
    }
};

// One build of the tree over the level's first `boxes` boxes merged into one
// mesh (2 boxes: 24 triangles, as talismans joining a cell; 167: 2,004), by
// Bullet (0) or by the engine's own pass (1), in arrays kept from the last build.
void BM_PhysicsTreeBuild(benchmark::State& state) {
    std::vector<Box> boxes = LevelBoxes();
    engine::TriangleMesh mesh;
    // 2 boxes are two floor tiles; 167 are all 100 tiles and the first 67 pillars. The count must
    // not exceed the list's 500.
    for (int i = 0; i < state.range(0); ++i)
        engine::AppendBox(mesh, boxes[size_t(i)].size, glm::translate(glm::mat4(1.0f), boxes[size_t(i)].center));
    btTriangleIndexVertexArray arrays(int(mesh.indices.size() / 3), mesh.indices.data(), 3 * sizeof(int),
                                      int(mesh.vertices.size()), &mesh.vertices[0].x, sizeof(glm::vec3));
    btVector3 low, high;
    // Bounds are found once, outside the timing, and given to both builders, so only the tree
    // building is compared.
    arrays.calculateAabbBruteForce(low, high);
    BulletTree bullet;
    engine::QuantizedTree ours;
    for (auto _ : state) {
        if (state.range(1)) {
            ours.Build(mesh.vertices, mesh.indices, low, high);
            benchmark::DoNotOptimize(ours.getQuantizedNodeArray()[0]);
        } else {
            bullet.Rebuild(&arrays, low, high);
            benchmark::DoNotOptimize(bullet.getQuantizedNodeArray()[0]);
        }
    }
    state.counters["triangles"] = double(mesh.indices.size() / 3);
}
BENCHMARK(BM_PhysicsTreeBuild)->Args({2, 0})->Args({2, 1})->Args({167, 0})->Args({167, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
