// Baked navigation meshes: a bake from the same inputs is loaded in place of a
// Recast build and walks the same; any other file is noted and built over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavigationSystem.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using test::TestWorld;

// A floor with a wall across it (a gap at x > 6) and an agent to walk round it.
std::string Level(float wallX) {
    return R"({"objects": [
    {"name": "Settings", "components": [{"type": "NavMeshSettings", "radius": 0.3, "height": 2, "climb": 0.4}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "NavMeshSource"}]},
    {"name": "Wall", "position": [)" + std::to_string(wallX) + R"(, 1, 0], "components": [{"type": "BoxCollider", "size": [16, 2, 0.4]}, {"type": "NavMeshSource", "walkable": false}]},
    {"name": "Ghost", "position": [-4, 0, -6], "components": [{"type": "NavAgent", "speed": 3, "acceleration": 20, "radius": 0.3}]}]})";
}

std::unique_ptr<TestWorld> World(const std::string& level) {
    return std::make_unique<TestWorld>(std::vector<std::pair<std::string, std::string>>{{"Main", level}});
}

engine::NavigationSystem& Nav(TestWorld& w) { return *w.E().GetSystem<engine::NavigationSystem>(); }

fs::path BakeIn(TestWorld& w) { return w.Dir() / engine::NavMeshFile::RelativePath("Main"); }

// Bakes the mesh a fresh world builds from `level` into `file`.
void Bake(const std::string& level, const fs::path& file) {
    auto w = World(level);
    w->Start();
    fs::create_directories(file.parent_path());
    std::string error;
    ASSERT_TRUE(Nav(*w).WriteBake(file.string(), error)) << error;
}

// Where the agent is, frame by frame, walking round the wall for five seconds.
std::vector<glm::vec3> Walk(TestWorld& w) {
    w.Find("Ghost")->GetComponent<engine::NavAgent>()->SetDestination({-4, 0, 6});
    std::vector<glm::vec3> track;
    for (int i = 0; i < 300; ++i) {
        w.Frames(1);
        track.push_back(w.Find("Ghost")->transform.Position());
    }
    return track;
}

// Why the world's mesh was not loaded from its bake; empty when it was.
std::string Miss(TestWorld& w) {
    for (const auto& e : w.Events())
        if (e.value("kind", "") == "navmesh_built") return e.value("bake_miss", "");
    return "no navmesh_built event";
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(NavMeshFile, ABakeOfTheSameInputsIsLoadedAndWalksLikeAFreshBuild) {
    auto fresh = World(Level(-2));
    fresh->Start();
    EXPECT_EQ(fresh->Count("navmesh_built", {{"from", "recast"}, {"bake_miss", "missing"}}), 1u);

    auto baked = World(Level(-2));
    Bake(Level(-2), BakeIn(*baked));
    baked->Start();
    EXPECT_EQ(baked->Count("navmesh_built", {{"from", "bake"}, {"bake", "navmesh/Main.navmesh"}}), 1u);
    EXPECT_EQ(Nav(*baked).PolygonCount(), Nav(*fresh).PolygonCount());
    EXPECT_EQ(Nav(*baked).InputHash(), Nav(*fresh).InputHash());
    EXPECT_EQ(Walk(*baked), Walk(*fresh));

    // Baking the loaded mesh again gives the same bytes.
    std::string error;
    fs::path again = baked->Dir() / "again.navmesh";
    ASSERT_TRUE(Nav(*baked).WriteBake(again.string(), error)) << error;
    EXPECT_EQ(Bytes(again), Bytes(BakeIn(*baked)));
}

// The wall taken out and put back: both meshes are baked, and a run that does the same
// takes each from the bake (and the first back from the kept ones).
TEST(NavMeshFile, EveryInputTheRunShowedIsBakedAndTakenFromTheBake) {
    auto baking = World(Level(-2));
    baking->Start();
    baking->Find("Wall")->SetActive(false);
    baking->Frames(2);
    fs::path file = baking->Dir() / "both.navmesh";
    std::string error;
    ASSERT_TRUE(Nav(*baking).WriteBake(file.string(), error)) << error;
    auto read = engine::NavMeshFile::Read(file.string(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->GetTiles().size(), 2u);

    auto w = World(Level(-2));
    fs::create_directories(BakeIn(*w).parent_path());
    fs::copy_file(file, BakeIn(*w));
    w->Start();
    engine::GameObject* wall = w->Find("Wall");
    wall->SetActive(false);
    w->Frames(2);
    wall->SetActive(true);
    w->Frames(2);
    EXPECT_EQ(w->Count("navmesh_built", {{"from", "bake"}}), 2u);
    EXPECT_EQ(w->Count("navmesh_built", {{"from", "kept"}}), 1u);
    EXPECT_EQ(w->Count("navmesh_built", {{"from", "recast"}}), 0u);
}

TEST(NavMeshFile, AnyOtherFileIsNotedAndTheMeshBuiltAsWithoutOne) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        const char* miss;
    };
    auto rewrite = [](const fs::path& file, const std::function<void(std::string&)>& change) {
        std::string bytes = Bytes(file);
        change(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    };
    const Case cases[] = {
        {"stale", [](const fs::path& f) { Bake(Level(-3), f); }, "baked from other inputs than the scene has now"},
        {"foreign", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b[0] = 'X'; }); }, "not a baked navigation mesh"},
        {"old format", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b[4] = 9; }); }, "format version 9, expected 2"},
        {"cut short", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b.resize(b.size() - 8); }); },
         "mesh 1 of 1: tile data of"},
        {"no meshes", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b[8] = 0; }); }, "no mesh in it"},
        {"more meshes than there are", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b[8] = 2; }); },
         "mesh 2 of 2: the file ends"},
        {"bytes after the last", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b += "xyz"; }); },
         "3 bytes after the last mesh"},
        {"spoilt tile", [&](const fs::path& f) { rewrite(f, [](std::string& b) { b[24] ^= 0x55; }); },
         "Detour refused the tile data"},
    };
    auto reference = World(Level(-2));
    reference->Start();
    for (const Case& c : cases) {
        auto w = World(Level(-2));
        Bake(Level(-2), BakeIn(*w));
        c.spoil(BakeIn(*w));
        w->Start();
        EXPECT_EQ(w->Count("navmesh_built", {{"from", "recast"}}), 1u) << c.name;
        EXPECT_NE(Miss(*w).find(c.miss), std::string::npos) << c.name << ": " << Miss(*w);
        EXPECT_EQ(Nav(*w).PolygonCount(), Nav(*reference).PolygonCount()) << c.name;
    }
}

}  // namespace
