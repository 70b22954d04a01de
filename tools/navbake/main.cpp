// Bakes the navigation meshes of every scene of the build list that has one,
// loading the scene as a run loads it and building the mesh as the engine
// builds it at scene load, into <content>/navmesh/ (see engine/nav/NavMeshFile.h).
// A level whose story switches what feeds its mesh (sections shown and hidden,
// objects moved) gets a mesh for each input its shipped scenarios show too.
// Run by the build as `navbake <content>/navmesh`.
#include <cstdio>
#include <filesystem>
#include <map>

#include "GameTypes.h"
#include "app/HeadlessLevel.h"
#include "app/Session.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavigationSystem.h"

namespace fs = std::filesystem;

namespace {

// The scenarios played, per level, as their tests play them (seed 1, no adverts).
const std::map<std::string, std::vector<std::string>> kStoryScenarios = {
    {"Arcade", {"scenarios/partida.scenario", "scenarios/arcade.scenario"}}};
// The longest a scenario is played, in game seconds.
constexpr double kScenarioSeconds = 600.0;

// Plays `scenario` on `scene` and adds the meshes it made to `tiles`; false after printing why.
bool PlayInto(const fs::path& content, const std::string& scene, const std::string& scenario,
              engine::NavMeshFile::Tiles& tiles) {
    CommandLine options;
    options.headless = true;
    options.seed = 1;
    options.contentDir = content.string();
    options.level = scene;
    options.scenario = (content / scenario).string();
    options.settings = {"adverts=none"};
    Session session(options);
    if (!session.Ok()) {
        std::fprintf(stderr, "navbake: %s: the run on %s does not start\n", options.scenario.c_str(), scene.c_str());
        return false;
    }
    engine::Engine& engine = session.GetEngine();
    while (!session.Finished() && engine.GetTime().time < kScenarioSeconds) session.Frame();
    tiles.merge(engine::NavMeshFile::Tiles(engine.GetSystem<engine::NavigationSystem>()->MadeMeshes()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: navbake CONTENT_DIR/navmesh\n");
        return 2;
    }
    fs::path out = fs::absolute(argv[1]).lexically_normal();
    if (out.filename().empty()) out = out.parent_path();
    fs::path content = out.parent_path();
    engine::Registry registry;
    RegisterAllTypes(registry);
    engine::ContentLibrary library(registry, content.string());
    if (library.BuildList().empty()) {
        std::fprintf(stderr, "navbake: %s/build.json: missing, unreadable or without scenes\n", content.c_str());
        return 1;
    }
    fs::create_directories(out);
    int failures = 0;
    for (const std::string& scene : library.BuildList()) {
        // A scene that does not load gets no bake (--check-content lists its errors);
        // the engine builds its mesh at load, as without one.
        fs::path file = content / engine::NavMeshFile::RelativePath(scene);
        fs::remove(file);
        HeadlessLevel level(content.string(), scene);
        auto* nav = level.Ok() ? level.GetEngine().GetSystem<engine::NavigationSystem>() : nullptr;
        if (!nav || !nav->HasMesh()) {
            if (!level.Ok()) std::fprintf(stderr, "navbake: %s; no bake for it\n", level.Error().c_str());
            continue;
        }
        engine::NavMeshFile::Tiles tiles = nav->MadeMeshes();
        if (auto story = kStoryScenarios.find(scene); story != kStoryScenarios.end())
            for (const std::string& scenario : story->second) failures += !PlayInto(content, scene, scenario, tiles);
        std::string error;
        if (!engine::NavMeshFile::Write(file.string(), tiles, error)) {
            std::fprintf(stderr, "navbake: %s: %s\n", file.c_str(), error.c_str());
            ++failures;
            continue;
        }
        std::printf("navbake: %s, %zu meshes, %d polygons at load\n", file.filename().c_str(), tiles.size(),
                    nav->PolygonCount());
    }
    return failures ? 1 : 0;
}
