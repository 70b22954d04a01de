// One whole game played by the autoplay bot, headless, from the language choice
// to the ending and the restart (or the bot's time limit). Reports game seconds
// per wall second (`speed`), the wall time of the game (`game_wall_s`) and its
// game time (`game_s`), whether it reached the ending (`ended`), and, from the
// same game played again frame by frame, the frames' mean and worst time and
// their heap allocations per frame, over every frame (`allocs_per_frame`) and
// over the steady frames in which nothing was created or removed and no section
// switched (`allocs_per_steady_frame`).
#include <benchmark/benchmark.h>

#include <chrono>

#include "FrameMeter.h"
#include "app/Session.h"
#include "autoplay/PlaySummary.h"
#include "engine/core/Engine.h"

namespace {

constexpr double kGameLimit = 3600.0;

uint64_t Churn(engine::Engine& e) {
    const engine::Trace& t = e.GetTrace();
    return t.Count("object_created") + t.Count("object_removed") + t.Count("section") + t.Count("scene_loaded");
}

std::unique_ptr<Session> StartGame() {
    std::string error;
    auto options = CommandLine::Parse({"--headless", "--autoplay", "--seed", "1"}, error);
    auto session = std::make_unique<Session>(*options);
    if (!session->Ok()) session.reset();
    return session;
}

bool Playing(Session& session) { return !session.Finished() && session.RunSeconds() < kGameLimit; }

// The game is timed whole, with nothing read between its frames; the same game
// is then played again untimed, frame by frame, for the frames' figures (reading
// the clocks around every frame would add its own cost to `speed`).
void BM_Playthrough(benchmark::State& state) {
    FrameMeter meter, steady;
    double wall = 0.0, game = 0.0, ended = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = StartGame();
        if (!session) {
            state.SkipWithError("the game does not start (see stderr)");
            return;
        }
        engine::Engine& e = session->GetEngine();
        autoplay::PlaySummary summary(e, *session->Bot());
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        while (Playing(*session)) session->Frame();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        game += e.GetTime().time;
        ended += summary.Ended();
        state.PauseTiming();
        session = StartGame();
        engine::Engine& again = session->GetEngine();
        while (Playing(*session)) {
            uint64_t before = Churn(again);
            meter.Frame([&] { session->Frame(); });
            const bool steadyFrame = Churn(again) == before;
            if (steadyFrame) steady.Add(meter.Last());
            alloc_counter::WriteStacks(steadyFrame ? "steady" : "churn");
        }
        session.reset();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["speed"] = benchmark::Counter(game, benchmark::Counter::kIsRate);
    state.counters["game_wall_s"] = wall / n;
    state.counters["game_s"] = game / n;
    state.counters["ended"] = ended / n;
    meter.Report(state);
    state.counters["allocs_per_steady_frame"] = steady.AllocsPerFrame();
    state.counters["steady_frames"] = double(steady.Frames()) / n;
}
BENCHMARK(BM_Playthrough)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
