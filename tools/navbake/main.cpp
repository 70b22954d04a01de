// Bakes the navigation mesh of every scene of the build list that has one,
// loading the scene as a run loads it and building the mesh as the engine
// builds it at scene load, into <content>/navmesh/
// (see engine/nav/NavMeshFile.h). Run by the build as `navbake <content>/navmesh`.
#include <cstdio>
#include <filesystem>

#include "GameTypes.h"
#include "app/HeadlessLevel.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavigationSystem.h"

namespace fs = std::filesystem;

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
        HeadlessLevel level(content.string(), scene);
        auto* nav = level.Ok() ? level.GetEngine().GetSystem<engine::NavigationSystem>() : nullptr;
        if (!nav || !nav->HasMesh()) {
            fs::remove(file);
            if (!level.Ok()) std::fprintf(stderr, "navbake: %s; no bake for it\n", level.Error().c_str());
            continue;
        }
        std::string error;
        if (!nav->WriteBake(file.string(), error)) {
            std::fprintf(stderr, "navbake: %s: %s\n", file.c_str(), error.c_str());
            ++failures;
            continue;
        }
        std::printf("navbake: %s, %d polygons\n", file.filename().c_str(), nav->PolygonCount());
    }
    return failures ? 1 : 0;
}
