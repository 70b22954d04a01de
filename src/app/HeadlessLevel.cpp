/*
 * Checks a scene name against the build list, starts a headless session that requests the scene,
 * and steps it until the scene is in. Each failure leaves its message in the error text.
 */
#include "app/HeadlessLevel.h"

#include <algorithm>

#include "GameTypes.h"

namespace {

// Frames a level gets to come in: the launch scene loads in the first, the level after it.
constexpr int kLoadFrames = 10;

}  // namespace

HeadlessLevel::HeadlessLevel(const std::string& contentDir, const std::string& scene) {
    CommandLine options;
    options.headless = true;
    options.seed = 0;
    options.contentDir = contentDir;
    engine::Registry registry;
    RegisterAllTypes(registry);
    engine::ContentLibrary content(registry, contentDir);
    const auto& build = content.BuildList();
    auto at = std::find(build.begin(), build.end(), scene);
    if (at == build.end()) {
        error_ = "no scene " + scene + " in " + contentDir + "/build.json";
        return;
    }
    // The first scene of the list is the launch scene, which the session loads in any case and
    // refuses as a requested level.
    if (at != build.begin()) options.level = scene;
    session_ = std::make_unique<Session>(options);
    if (!session_->Ok()) {
        error_ = "the run on " + contentDir + " does not start";
        return;
    }
    for (int frame = 0; frame < kLoadFrames && !GetEngine().Scenes().IsLoaded(scene); ++frame) session_->Frame();
    if (!GetEngine().Scenes().IsLoaded(scene)) error_ = "scene " + scene + " does not load";
}
