// A door's doorway on the navigation mesh: shut, paths leave it out (they go
// round by another way, or only up to it), agents and path queries alike;
// turned open, agents walk through. The navigation's revision changes with the doorway
// and with the mesh, and stands otherwise.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string_view>
#include <glm/gtc/quaternion.hpp>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavigationSystem.h"
#include "support/DoorwayLevel.h"
#include "support/TestWorld.h"

namespace {

using test::DoorwayLevel;
using test::TestWorld;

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
        TestWorld w(std::vector<std::pair<std::string, std::string>>{{"Main", DoorwayLevel(caso.farGap)}});
        if (caso.baked) Bake(DoorwayLevel(caso.farGap), w.Dir() / engine::NavMeshFile::RelativePath("Main"));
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

TEST(NavDoorway, TheRevisionChangesWhenADoorwayOrTheMeshDoesAndStandsOtherwise) {
    TestWorld w(std::vector<std::pair<std::string, std::string>>{{"Main", DoorwayLevel(false)}});
    w.Start();
    w.Frames(1);
    auto& nav = *w.E().GetSystem<engine::NavigationSystem>();
    engine::GameObject& door = *w.Find("Door");
    engine::GameObject& wall = *w.Find("WallEast");
    std::vector<glm::vec3> corners;
    uint64_t last = nav.Revision();
    // Each change in turn, then frames (and a path query) with none.
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"nothing", [] {}},
        {"the door opened", [&] { door.transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)); }},
        {"the door shut", [&] { door.transform.localRotation = glm::quat(1, 0, 0, 0); }},
        {"the door opened again", [&] { door.transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)); }},
        {"the doorway gone: a mesh built", [&] { door.SetActive(false); }},
        {"a wall hidden: a mesh built", [&] { wall.SetActive(false); }},
        {"the wall shown: its mesh kept", [&] { wall.SetActive(true); }},
    };
    for (const auto& c : changes) {
        c.make();
        w.Frames(1);
        if (std::string_view(c.change) == "nothing") EXPECT_EQ(nav.Revision(), last) << c.change;
        else EXPECT_NE(nav.Revision(), last) << c.change;
        last = nav.Revision();
        nav.FindPath({0, 0, -5}, {0, 0, 5}, corners);
        w.Frames(10);
        EXPECT_EQ(nav.Revision(), last) << "frames after " << c.change;
    }
    EXPECT_EQ(w.Count("navmesh_built", {{"from", "kept"}}), 1u);
    EXPECT_EQ(w.Count("fault"), 0u);
}

}  // namespace
