// A door's doorway on the navigation mesh: shut, paths leave it out (they go
// round by another way, or only up to it), agents and path queries alike;
// turned open, agents walk through.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/gtc/quaternion.hpp>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavigationSystem.h"
#include "support/TestWorld.h"

namespace {

using test::TestWorld;

// A 20x20 floor cut by a wall along z 0 with a 1.2 wide doorway at x 0, its
// door leaf hanging at the west jamb; with `farGap` the wall stops at x 7.
std::string Level(bool farGap) {
    std::string east = farGap ? R"([3.8, 1, 0], "components": [{"type": "BoxCollider", "size": [6.4, 2, 0.2]})"
                              : R"([5.3, 1, 0], "components": [{"type": "BoxCollider", "size": [9.4, 2, 0.2]})";
    return std::string(R"({"objects": [
    {"name": "Settings", "components": [{"type": "NavMeshSettings", "radius": 0.3, "height": 2, "climb": 0.4}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "NavMeshSource"}]},
    {"name": "WallWest", "position": [-5.3, 1, 0], "components": [{"type": "BoxCollider", "size": [9.4, 2, 0.2]}, {"type": "NavMeshSource", "walkable": false}]},
    {"name": "WallEast", "position": )") +
           east + R"(, {"type": "NavMeshSource", "walkable": false}]},
    {"name": "Door", "position": [-0.6, 0, 0], "components": [{"type": "NavDoorway", "center": [0.6, 1, 0], "size": [1.2, 2.2, 0.8]}]},
    {"name": "Ghost", "position": [0, 0, -5], "components": [{"type": "NavAgent", "speed": 3, "acceleration": 20, "radius": 0.3}]}]})";
}

void Bake(const std::string& level, const std::filesystem::path& file) {
    TestWorld w(std::vector<std::pair<std::string, std::string>>{{"Main", level}});
    w.Start();
    std::filesystem::create_directories(file.parent_path());
    std::string error;
    ASSERT_TRUE(w.E().GetSystem<engine::NavigationSystem>()->WriteBake(file.string(), error)) << error;
}

TEST(NavDoorway, AShutDoorwayIsLeftOutOfPathsAndAnOpenOneIsWalkedThrough) {
    const struct {
        bool farGap;
        bool throughWhileShut;  // reaches the far side while the door is shut
        float minWalkedShut;
        bool baked;  // the mesh comes from a bake: its doorway polygons are found and flagged the same
    } casos[] = {{false, false, 0.0f, false}, {true, true, 14.0f, false}, {false, false, 0.0f, true}};
    for (const auto& caso : casos) {
        TestWorld w(std::vector<std::pair<std::string, std::string>>{{"Main", Level(caso.farGap)}});
        if (caso.baked) Bake(Level(caso.farGap), w.Dir() / engine::NavMeshFile::RelativePath("Main"));
        w.E().GetTrace().SetPhysicsDetail(true);
        w.Start();
        ASSERT_TRUE(w.E().GetSystem<engine::NavigationSystem>()->HasMesh());
        EXPECT_EQ(w.Count("navmesh_built", {{"from", caso.baked ? "bake" : "recast"}}), 1u);
        engine::GameObject* ghost = w.Find("Ghost");
        ghost->GetComponent<engine::NavAgent>()->SetDestination({0, 0, 5});
        float walked = 0.0f;
        glm::vec3 last = ghost->transform.Position();
        bool crossedDoorway = false;
        for (int i = 0; i < 60 * 12; ++i) {
            w.Frames(1);
            glm::vec3 now = ghost->transform.Position();
            walked += glm::distance(now, last);
            last = now;
            crossedDoorway |= std::abs(now.z) < 0.2f && std::abs(now.x) < 0.6f;
        }
        EXPECT_FALSE(crossedDoorway) << "far gap " << caso.farGap << ": through the shut doorway";
        EXPECT_EQ(last.z > 4.5f, caso.throughWhileShut) << "far gap " << caso.farGap << " at " << last.z;
        EXPECT_GE(walked, caso.minWalkedShut) << "far gap " << caso.farGap;
        // A path asked for while it is shut leaves it out as the agents' do.
        std::vector<glm::vec3> corners;
        w.E().GetSystem<engine::NavigationSystem>()->FindPath({0, 0, -5}, {0, 0, 5}, corners);
        ASSERT_FALSE(corners.empty());
        EXPECT_EQ(corners.back().z > 4.5f, caso.throughWhileShut) << "far gap " << caso.farGap << ": path query";
        for (const glm::vec3& c : corners)
            EXPECT_FALSE(std::abs(c.x) < 0.6f && std::abs(c.z) < 0.2f) << "path query through the shut doorway";
        if (caso.throughWhileShut) continue;
        EXPECT_LT(last.z, 0.0f) << "it waits on its own side";

        // The leaf swings a quarter turn: the way is open from the next step.
        w.Find("Door")->transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
        for (int i = 0; i < 60 * 6 && ghost->transform.Position().z < 4.5f; ++i) w.Frames(1);
        EXPECT_GT(ghost->transform.Position().z, 4.5f) << "through the opened doorway";
        EXPECT_EQ(w.Count("nav_doorway", {{"object", "Door"}, {"open", true}}), 1u);
        EXPECT_EQ(w.Count("nav_doorway", {{"object", "Door"}, {"open", false}}), 1u);
        EXPECT_EQ(w.Count("fault"), 0u);
    }
}

}  // namespace
