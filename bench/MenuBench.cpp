// The way into the game: a fresh process from its start to the first menu
// frame drawn offscreen, and the frames of the menu while the level scene
// "Arcade" loads in the background (the longest as `max_frame_ms`).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/Session.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "shell/EscenaManager.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_ColdStart(benchmark::State& state) {
    // Frame 2 creates the menu; the picture is of frame 3, the first that draws it.
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen ") + MIREVA_EXECUTABLE +
                                " --headless --screenshot /tmp/mireva_cold_start.png --at 0.04 > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the game did not draw its first menu frame");
            break;
        }
    }
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The menu as the window runs it, drawn offscreen at 1280x720 and paced at 60
// frames a second: half a second of it (the sounds the launch scene names are
// read ahead meanwhile, as they are while a player reads the menu), then from
// the request of "Arcade" until its level start has run:
// the longest frame (step and drawing) is `max_frame_ms`, the longest step alone
// `max_step_ms`; split at the first frame that draws the building (none while
// the black screen hides it, which it still does when the body comes into play
// 3 s after the load): the longest before it `max_loading_frame_ms`, and from it
// on `max_shown_frame_ms` (0 when it never shows).
void BM_ArcadeBackgroundLoad(benchmark::State& state) {
    std::string error;
    auto window = engine::Window::Open({"bench", {1280, 720}, engine::GlDialect::Desktop, true}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    double longest = 0.0, longestStep = 0.0, longestLoading = 0.0, longestShown = 0.0;
    for (auto _ : state) {
        auto options = CommandLine::Parse({"--headless", "--seed", "1"}, error);
        Session session(*options);
        engine::Engine& engine = session.GetEngine();
        auto& renderer = engine.AddSystem<engine::Renderer>(engine, options->contentDir, window->Dialect());
        renderer.SetViewport(window->DrawableSize());
        engine.SetRenderingEnabled(true);
        for (int i = 0; i < 30; ++i) {  // half a second of the menu, paced as the window paces it
            auto start = Clock::now();
            session.Frame();
            engine.Render();
            renderer.Finish();
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
        }
        renderer.Finish();
        engine.FindByName("EscenaManager")->GetComponent<mireva::EscenaManager>()->Cargar("Arcade");
        bool shown = false;
        for (int i = 0; i < 60 * 4; ++i) {
            auto start = Clock::now();
            session.Frame();
            longestStep = std::max(longestStep, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            engine.Render();
            renderer.Finish();
            double frameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            longest = std::max(longest, frameMs);
            shown = shown || renderer.Scene().LastStats().drawn > 0;
            (shown ? longestShown : longestLoading) = std::max(shown ? longestShown : longestLoading, frameMs);
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
        }
        if (engine.GetTrace().Count("key_placed") != 4) state.SkipWithError("the level start did not run");
    }
    state.counters["max_frame_ms"] = longest;
    state.counters["max_step_ms"] = longestStep;
    state.counters["max_loading_frame_ms"] = longestLoading;
    state.counters["max_shown_frame_ms"] = longestShown;
}
BENCHMARK(BM_ArcadeBackgroundLoad)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
