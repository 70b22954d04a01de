#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>

#include "GameTypes.h"
#include "app/BakeCheck.h"
#include "app/Session.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenario.h"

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
    double until = options.until.value_or(session.HasScenario() ? 3600.0 : 60.0);
    auto started = std::chrono::steady_clock::now();
    while (engine.GetTime().time < until && !session.Finished()) session.Frame();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("ran %.2f game seconds (%llu frames) in %.3f s, seed %llu\n", engine.GetTime().time,
                static_cast<unsigned long long>(engine.GetTime().frame), wall,
                static_cast<unsigned long long>(engine.GetRandom().SeedValue()));
    std::printf("trace: %s\n", engine.GetTrace().Summary().c_str());
    return 0;
}
