// Loading the building's level in a headless run: its objects, colliders,
// bodies and navigation mesh (textures are not part of it: a headless run
// draws nothing, as a window run with its textures warm does not load them
// again). Arg 0 loads the baked navigation mesh, arg 1 runs on the same
// content without the bakes, so Recast builds the mesh at load. Beside it,
// measured apart on the loaded level: `inputs_ms` gathering and hashing the
// mesh's inputs, `bake_ms` reading and opening the bake, `recast_ms` a fresh
// Recast build; `objects` the level's objects, `baked` 1 when the load took
// the mesh from its bake.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BuildingLevel.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavigationSystem.h"

namespace {

template <typename F>
double Milliseconds(F&& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Times the mesh's parts apart, on the level just loaded.
void TimeNavMesh(engine::Engine& e, double& inputsMs, double& bakeMs, double& recastMs) {
    auto* nav = e.GetSystem<engine::NavigationSystem>();
    engine::NavMeshInput input;
    inputsMs += Milliseconds([&] { benchmark::DoNotOptimize((input = nav->Input()).Hash()); });
    bakeMs += Milliseconds([&] {
        std::string error;
        auto file = engine::NavMeshFile::Read(
            std::string(MIREVA_DEFAULT_CONTENT_DIR) + "/" + engine::NavMeshFile::RelativePath(building::kLevel), error);
        if (file) benchmark::DoNotOptimize(file->Open(input.Hash()).polygons);
    });
    recastMs += Milliseconds(
        [&] { benchmark::DoNotOptimize(engine::BuildNavMesh(input.geometry, input.walkable, input.params).polygons); });
}

void BM_LevelLoad(benchmark::State& state) {
    building::UnbakedContent unbaked;
    const std::string content = state.range(0) ? unbaked.Dir() : MIREVA_DEFAULT_CONTENT_DIR;
    double inputsMs = 0.0, bakeMs = 0.0, recastMs = 0.0;
    size_t objects = 0;
    bool baked = false;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = building::Start(content);
        if (!session) {
            state.SkipWithError("the level does not start (see stderr)");
            return;
        }
        session->GetEngine().GetTrace().KeepInMemory(true);
        session->Frame();  // the launch scene
        size_t before = session->GetEngine().AllObjects().size();
        state.ResumeTiming();
        session->Frame();  // the level
        state.PauseTiming();
        engine::Engine& e = session->GetEngine();
        if (!e.Scenes().IsLoaded(building::kLevel)) {
            state.SkipWithError("the level did not come in with the second frame");
            return;
        }
        objects = e.AllObjects().size() - before;
        for (const auto& event : e.GetTrace().Events())
            if (event.value("kind", "") == "navmesh_built") baked = event.value("from", "") == "bake";
        TimeNavMesh(e, inputsMs, bakeMs, recastMs);
        session.reset();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["inputs_ms"] = inputsMs / n;
    state.counters["bake_ms"] = bakeMs / n;
    state.counters["recast_ms"] = recastMs / n;
    state.counters["objects"] = double(objects);
    state.counters["baked"] = baked ? 1.0 : 0.0;
}
BENCHMARK(BM_LevelLoad)->Arg(0)->Arg(1)->ArgName("recast")->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
