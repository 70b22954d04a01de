/*
 * Finds baked navigation meshes that no longer match their scenes and reports each as a content
 * error. CheckNavMeshBakes lists the bakes and asks Mismatch about each one, which goes from cheap
 * file checks to loading the level.
 */
#include "app/BakeCheck.h"

#include <algorithm>
#include <filesystem>

#include "app/HeadlessLevel.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavigationSystem.h"

namespace fs = std::filesystem;

namespace {

// Why the bake of `scene` does not fit its level now; empty when it does.
std::string Mismatch(const fs::path& content, const std::string& scene) {
    const fs::path bake = content / engine::NavMeshFile::RelativePath(scene);
    const fs::path level = content / "scenes" / (scene + ".json");
    if (!fs::exists(level)) return "baked for scene '" + scene + "', which has no file";
    std::string error;
    auto file = engine::NavMeshFile::Read(bake.string(), error);
    if (!file) return error;
    // Equal times pass. This comes before the load, so a bake that is plainly old costs no level
    // start.
    if (fs::last_write_time(bake) < fs::last_write_time(level))
        return "older than its level scenes/" + scene + ".json; the build bakes it again";
    HeadlessLevel loaded(content.string(), scene);
    if (!loaded.Ok()) return {};  // the scene's own errors are listed already
    // A bake newer than its scene file can still differ here, since the hash covers the inputs the
    // loaded level really gives.
    uint64_t now = loaded.GetEngine().GetSystem<engine::NavigationSystem>()->Input().Hash();
    if (!file->Has(now))
        return "baked from other inputs than scenes/" + scene + ".json gives now; the build bakes it again";
    return {};
}

}  // namespace

void CheckNavMeshBakes(const std::string& contentDir, std::vector<engine::ContentError>& errors) {
    const fs::path content(contentDir);
    const fs::path dir = content / "navmesh";
    if (!fs::is_directory(dir)) return;
    std::vector<fs::path> bakes;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".navmesh") bakes.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the error list the same between runs.
    std::sort(bakes.begin(), bakes.end());
    for (const fs::path& bake : bakes) {
        // The file name is the link to the scene: Patrol.navmesh is checked against
        // scenes/Patrol.json.
        std::string scene = bake.stem().string();
        std::string problem = Mismatch(content, scene);
        if (!problem.empty()) errors.push_back({engine::NavMeshFile::RelativePath(scene), "", "", problem});
    }
}
