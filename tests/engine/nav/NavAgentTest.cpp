// Agents walking the navigation mesh built from the scene's sources.
#include <gtest/gtest.h>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "support/TestWorld.h"

namespace {

using test::TestWorld;

// A 20x20 floor with a wall across the middle (a gap at x > 6), and a raised
// island nobody can reach.
const char* kLevel = R"({"objects": [
    {"name": "Settings", "components": [{"type": "NavMeshSettings", "radius": 0.3, "height": 2, "climb": 0.4}]},
    {"name": "Level", "components": [{"type": "NavMeshSource"}], "children": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"name": "Island", "position": [30, 2, 0], "components": [{"type": "BoxCollider", "size": [4, 1, 4]}]}]},
    {"name": "Wall", "position": [-2, 1, 0], "components": [{"type": "BoxCollider", "size": [16, 2, 0.4]}, {"type": "NavMeshSource", "walkable": false}]},
    {"name": "Ghost", "position": [-4, 0, -6], "components": [{"type": "NavAgent", "speed": 3, "acceleration": 20, "radius": 0.3}]}]})";

std::unique_ptr<TestWorld> World() {
    auto w = std::make_unique<TestWorld>(std::vector<std::pair<std::string, std::string>>{{"Main", kLevel}});
    w->E().GetTrace().SetPhysicsDetail(true);
    w->Start();
    return w;
}

engine::NavAgent& Agent(TestWorld& w) { return *w.Find("Ghost")->GetComponent<engine::NavAgent>(); }

TEST(NavMesh, IsBuiltWhenTheSceneLoadsAndTraced) {
    auto w = World();
    auto* nav = w->E().GetSystem<engine::NavigationSystem>();
    ASSERT_TRUE(nav->HasMesh());
    EXPECT_GT(nav->PolygonCount(), 0);
    EXPECT_EQ(w->Count("navmesh_built", {{"polygons", nav->PolygonCount()}}), 1u);
    // The wall is an obstacle: nothing of the mesh lies on or in it.
    auto onWall = nav->NearestPoint({-2, 2, 0});
    ASSERT_TRUE(onWall);
    EXPECT_GT(std::abs(onWall->z), 0.45f);
}

TEST(NavAgent, WalksAroundAnObstacleToThePointAndEndsWithinReach) {
    auto w = World();
    engine::NavAgent& agent = Agent(*w);
    agent.SetDestination({-4, 0, 6});
    float walked = 0.0f;
    glm::vec3 last = w->Find("Ghost")->transform.Position();
    for (int i = 0; i < 60 * 15; ++i) {
        w->Frames(1);
        glm::vec3 now = w->Find("Ghost")->transform.Position();
        walked += glm::distance(now, last);
        last = now;
        ASSERT_FALSE(std::abs(now.z) < 0.2f && now.x < 5.5f) << "crossed the wall at x " << now.x;
    }
    EXPECT_LT(glm::distance(last, glm::vec3(-4, 0, 6)), 0.3f);
    EXPECT_GT(walked, 20.0f);  // the detour through the gap, not the 12 units straight across
    EXPECT_LT(agent.RemainingDistance(), 0.3f);
    // It faces the way it last walked (towards +Z here, within a turn's worth).
    EXPECT_GT(w->Find("Ghost")->transform.Forward().z, 0.0f);
    EXPECT_EQ(w->Count("agent_destination", {{"agent", "Ghost"}}), 1u);
}

TEST(NavAgent, ChasesAMovingTargetWithoutReplanningEveryFrame) {
    auto w = World();
    engine::NavAgent& agent = Agent(*w);
    glm::vec3 target(4, 0, -6);
    for (int i = 0; i < 60 * 12; ++i) {
        if (i < 60 * 8) target = glm::vec3(4.0f + 4.0f * std::sin(i / 120.0f), 0, -6.0f + 12.0f * float(i) / (60 * 8));
        agent.SetDestination(target);
        w->Frames(1);
    }
    EXPECT_LT(glm::distance(w->Find("Ghost")->transform.Position(), target), 0.3f);
    size_t requests = w->Count("agent_destination");
    EXPECT_GT(requests, 10u);
    EXPECT_LT(requests, size_t(60 * 12 / 10));
}

TEST(NavAgent, UnreachableOrOffMeshDestinationsLeadToTheNearestReachablePoint) {
    struct Case {
        const char* what;
        glm::vec3 destination;
        glm::vec3 expected;
        float tolerance;
    };
    const Case cases[] = {
        {"inside the wall", {-4, 0, 0}, {-4, 0, -0.5f}, 0.35f},
        {"far off the mesh", {-4, 0, -40}, {-4, 0, -9.6f}, 0.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = World();
        engine::NavAgent& agent = Agent(*w);
        agent.SetDestination(c.destination);
        w->Seconds(8.0);
        glm::vec3 at = w->Find("Ghost")->transform.Position();
        EXPECT_NEAR(at.x, c.expected.x, c.tolerance);
        EXPECT_NEAR(at.z, c.expected.z, c.tolerance);
    }
    // The island is on the mesh but cut off: the agent goes as near as it can and stays.
    auto w = World();
    Agent(*w).SetDestination({30, 2.5f, 0});
    w->Seconds(12.0);
    EXPECT_NEAR(w->Find("Ghost")->transform.Position().x, 9.6f, 0.5f);
}

TEST(NavAgent, StopSpeedZeroAndSwitchingOffHoldIt) {
    struct Case {
        const char* what;
        std::function<void(engine::NavAgent&)> hold, release;
    };
    const Case cases[] = {
        {"Stop and Resume", [](engine::NavAgent& a) { a.Stop(); }, [](engine::NavAgent& a) { a.Resume(); }},
        {"speed 0", [](engine::NavAgent& a) { a.SetSpeed(0); }, [](engine::NavAgent& a) { a.SetSpeed(3); }},
        {"switched off", [](engine::NavAgent& a) { a.SetEnabled(false); }, [](engine::NavAgent& a) { a.SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = World();
        engine::NavAgent& agent = Agent(*w);
        agent.SetDestination({4, 0, -6});
        w->Seconds(1.0);
        c.hold(agent);
        w->Seconds(0.5);  // time to brake
        glm::vec3 held = w->Find("Ghost")->transform.Position();
        w->Seconds(1.0);
        EXPECT_LT(glm::distance(w->Find("Ghost")->transform.Position(), held), 0.01f);
        c.release(agent);
        w->Seconds(5.0);
        EXPECT_LT(glm::distance(w->Find("Ghost")->transform.Position(), glm::vec3(4, 0, -6)), 0.3f);
    }
}

}  // namespace

namespace {

// A floor far wider than any level would need a grid of gigabytes: the build
// refuses it with a fault that says why, and the game goes on without a mesh.
TEST(NavMesh, AFloorTooWideForTheGridIsAFaultNotABuild) {
    TestWorld w({{"Main", std::string(R"({"objects": [
        {"name": "Floor", "scale": [1000, 1, 1000], "components": [{"type": "BoxCollider", "size": [10, 1, 10]},
                                                                   {"type": "NavMeshSource"}]}]})")}});
    w.Start();
    w.Frames(2);
    EXPECT_FALSE(w.E().GetSystem<engine::NavigationSystem>()->HasMesh());
    ASSERT_EQ(w.Count("fault"), 1u);
    for (const auto& e : w.Events()) {
        if (e["kind"] != "fault") continue;
        EXPECT_NE(e["text"].get<std::string>().find("more than 2048 cells"), std::string::npos) << e;
    }
}

}  // namespace
