// The content check of baked navigation meshes names each bake that no longer fits its level.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/BakeCheck.h"
#include "app/HeadlessLevel.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavigationSystem.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

const char* kLevel = R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "NavMeshSource"}]},
    {"name": "Pillar", "position": [2, 1, 0], "components": [{"type": "BoxCollider", "size": [1, 2, 1]}, {"type": "NavMeshSource", "walkable": false}]}]})";

// The launch scene loads the requested level beside it (--level), as the game's does.
const char* kLaunch = R"({"objects": [{"name": "EscenaManager", "components": [{"type": "EscenaManager"}]}]})";

std::vector<std::string> Problems(const fs::path& dir) {
    std::vector<engine::ContentError> errors;
    CheckNavMeshBakes(dir.string(), errors);
    std::vector<std::string> lines;
    for (const auto& e : errors) lines.push_back(e.ToString());
    return lines;
}

TEST(BakeCheck, NamesABakeThatNoLongerFitsItsLevel) {
    test::TestWorld w(std::vector<std::pair<std::string, std::string>>{{"Launch", kLaunch}, {"Main", kLevel}});
    const fs::path scene = w.Dir() / "scenes" / "Main.json";
    const fs::path bake = w.Dir() / engine::NavMeshFile::RelativePath("Main");
    {
        HeadlessLevel level(w.Dir().string(), "Main");
        ASSERT_TRUE(level.Ok()) << level.Error();
        fs::create_directories(bake.parent_path());
        std::string error;
        ASSERT_TRUE(level.GetEngine().GetSystem<engine::NavigationSystem>()->WriteBake(bake.string(), error)) << error;
    }
    EXPECT_TRUE(Problems(w.Dir()).empty());

    // The pillar moves; the bake is rewritten later than the scene, but from the old inputs.
    std::string moved = kLevel;
    moved.replace(moved.find("[2, 1, 0]"), 9, "[3, 1, 0]");
    std::ofstream(scene) << moved;
    fs::last_write_time(bake, fs::last_write_time(scene) + std::chrono::seconds(1));
    auto problems = Problems(w.Dir());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("navmesh/Main.navmesh"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("baked from other inputs than scenes/Main.json"), std::string::npos) << problems[0];

    // Older than its level.
    fs::last_write_time(bake, fs::last_write_time(scene) - std::chrono::seconds(1));
    problems = Problems(w.Dir());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("older than its level scenes/Main.json"), std::string::npos) << problems[0];

    // A bake for a scene that is gone.
    fs::remove(bake);
    std::ofstream(w.Dir() / engine::NavMeshFile::RelativePath("Gone")) << "MVNM";
    problems = Problems(w.Dir());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("navmesh/Gone.navmesh"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("baked for scene 'Gone', which has no file"), std::string::npos) << problems[0];
}

}  // namespace
