// Loading every texture of the game into a fresh GL context, as the first
// frame of a level does: decode, mip levels, upload. `first_ms` is the very
// first load in the process (the driver's one-off set-up included).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace {

// Gives the bare file stems, since the benchmark passes each one to cache.Get as the texture's
// name. The order is whatever the directory iterator yields. A missing images folder throws from
// here, so an empty list means a folder that holds no .png.
std::vector<std::string> ContentTextures() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(MIREVA_DEFAULT_CONTENT_DIR) + "/images"))
        if (entry.path().extension() == ".png") names.push_back(entry.path().stem().string());
    return names;
}

void BM_RenderTextureLoad(benchmark::State& state) {
    std::string error;
    // Declared before the engine and its renderer, so it is destroyed after them.
    auto window = engine::Window::Open({"bench", {64, 64}, engine::GlDialect::Desktop, true}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto names = ContentTextures();
    if (names.empty()) {
        state.SkipWithError("no textures in content/images (the build paints them with tools/texgen)");
        return;
    }
    engine::Registry registry;
    engine::Engine e(registry, "/nonexistent");
    auto& renderer = e.AddSystem<engine::Renderer>(e, "/nonexistent", engine::GlDialect::Desktop);
    renderer.Finish();
    bool first = true;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int faults = 0;
        {
            // The cache lives only inside this block. Each iteration therefore starts with a new
            // one and loads every name again, and its destruction at the closing brace falls
            // before the clock is read, so it counts in the time.
            engine::TextureCache cache(MIREVA_DEFAULT_CONTENT_DIR, [&faults](const std::string&) { ++faults; });
            for (const auto& name : names) cache.Get(name);
            renderer.Finish();
        }
        double ms = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1000.0;
        // Manual time is given in seconds, so 250 ms goes in as 0.25.
        state.SetIterationTime(ms / 1000.0);
        if (first) state.counters["first_ms"] = ms;
        first = false;
        if (faults) state.SkipWithError("a texture did not load");
    }
    state.counters["textures"] = double(names.size());
}
BENCHMARK(BM_RenderTextureLoad)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
