/*
 * Carries out three command-line jobs without showing a window and turns each outcome into an exit
 * code: checking a content folder, playing a session to its end, and drawing a scene's floor plan.
 * Play goes through a Session and the plan through a HeadlessLevel. For both, 2 means that the run
 * or the scene did not come up, and 1 that its output could not be written.
 */
#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>

#include "GameTypes.h"
#include "app/BakeCheck.h"
#include "app/FloorPlan.h"
#include "app/HeadlessLevel.h"
#include "app/Session.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenario.h"
#include "engine/render/FontCache.h"
#include "engine/render/Screenshot.h"

int CheckContent(const CommandLine& options) {
    engine::Registry registry;
    RegisterAllTypes(registry);
    engine::ContentLibrary content(registry, options.contentDir);
    auto errors = content.CheckAll();
    CheckNavMeshBakes(options.contentDir, errors);
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
    if (errors.empty()) std::printf("content in %s: no errors\n", options.contentDir.c_str());
    else std::fprintf(stderr, "%zu content error(s)\n", errors.size());
    return errors.empty() ? 0 : 1;
}

int RunHeadless(const CommandLine& options) {
    Session session(options);
    if (!session.Ok()) return 2;
    engine::Engine& engine = session.GetEngine();
    // A replay runs to its last frame, within the longest --until.
    double until = options.until.value_or(session.Replaying() ? CommandLine::kMaxSeconds : session.HasScenario() ? 3600.0 : 60.0);
    // The loop's 1e-9 absorbs rounding: when frames times step lands a hair below 60, a run until
    // 60 s does not take one more frame.
    auto started = std::chrono::steady_clock::now();
    while (session.RunSeconds() + 1e-9 < until && !session.Finished()) session.Frame();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("ran %.2f game seconds (%llu frames) in %.3f s, seed %llu\n", engine.GetTime().time,
                static_cast<unsigned long long>(engine.GetTime().frame), wall,
                static_cast<unsigned long long>(engine.GetRandom().SeedValue()));
    std::printf("trace: %s\n", engine.GetTrace().Summary().c_str());
    // Ending writes out the trace and the recording, so a failure there gives exit code 1 even
    // though the frames all ran.
    return session.End() ? 0 : 1;
}

int DrawMap(const CommandLine& options) {
    HeadlessLevel level(options.contentDir, options.level);
    if (!level.Ok()) {
        std::fprintf(stderr, "--map: %s\n", level.Error().c_str());
        return 2;
    }
    FloorPlan plan(level.GetEngine(), options.level);
    // The image keeps a reference to the font cache, which comes from the level's engine, so
    // `level` has to stay alive while the plan is drawn.
    PlanImage image = plan.Draw(engine::FontCache::Of(level.GetEngine()));
    std::string error;
    if (!engine::WritePng(options.map, image.Size(), image.Pixels(), error)) {
        std::fprintf(stderr, "--map: %s\n", error.c_str());
        return 1;
    }
    std::printf("floor plan of %s: %zu floor(s), %dx%d pixels, in %s\n", options.level.c_str(), plan.Floors().size(),
                image.Size().x, image.Size().y, options.map.c_str());
    return 0;
}
