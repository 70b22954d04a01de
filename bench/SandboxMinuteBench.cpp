// One minute of game time in the Patrol level, headless: Mireva walks her
// west loop for 30 s, then the player steps into her sight and runs circles
// around the room with her after them (a catch, if she makes one, plays the
// kill and the story's recovery). Reports game seconds per wall second
// (`speed`) after the first two seconds, in which the scenes load (their wall
// time is `load_ms`: the clips are read then, and the minute waits for the last
// of them), the mean and worst frame, and
// heap allocations per frame after
// the first two seconds, the trace being written (to /dev/null) as a scenario run writes it (`allocs_per_frame`; `patrol_allocs_per_frame` for the
// patrol half alone; `allocating_frames` the share of frames that allocate at all).
// `steady_max_frame_cpu_us` and `steady_allocs_per_frame` leave out the frames
// that create or remove objects (after a catch the story removes her and the
// talismans and creates them anew).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "AllocCounter.h"
#include "FrameMeter.h"
#include "app/Session.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/fps/FirstPersonController.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kChaseFrom = 30 * kFramesPerSecond;
constexpr int kMinute = 60 * kFramesPerSecond;
constexpr int kWarmUp = 2 * kFramesPerSecond;

// Where the fleeing player is in chase frame `n`: a circle round the west room at 4.5 units/s.
glm::vec3 Flight(int n) {
    const glm::vec3 centre{-12.5f, 0.0f, 0.5f};
    const float radius = 5.0f, speed = 4.5f;
    float angle = float(n) / float(kFramesPerSecond) * speed / radius;
    return centre + radius * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
}

uint64_t ObjectChanges(engine::Engine& e) {
    return e.GetTrace().Count("object_created") + e.GetTrace().Count("object_removed");
}

void BM_SandboxMinute(benchmark::State& state) {
    FrameMeter meter, steady;
    double loadMs = 0.0;
    uint64_t patrolAllocs = 0, sightings = 0, kills = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        auto options = CommandLine::Parse({"--headless", "--seed", "1", "--level", "Patrol", "--trace", "/dev/null"}, error);
        auto session = std::make_unique<Session>(*options);
        engine::Engine& e = session->GetEngine();
        auto loadStart = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kWarmUp - 1; ++frame) session->Frame();
        e.GetSystem<engine::AudioSystem>()->Clips().WaitForPrefetches();
        session->Frame();  // the wait leaves the caches cold: the minute starts warm
        loadMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadStart).count();
        state.ResumeTiming();
        engine::FirstPersonController* body = nullptr;
        uint64_t allocsAtWarmUp = alloc_counter::Count();
        for (int frame = kWarmUp; frame < kMinute; ++frame) {
            if (frame == kChaseFrom) patrolAllocs += alloc_counter::Count() - allocsAtWarmUp;
            if (frame >= kChaseFrom) {
                if (!body) body = e.FindWithTag("Player")->GetComponent<engine::FirstPersonController>();
                body->TeleportTo(Flight(frame - kChaseFrom));
            }
            const uint64_t changes = ObjectChanges(e);
            meter.Frame([&] { session->Frame(); });
            const bool steadyFrame = ObjectChanges(e) == changes;
            if (steadyFrame) steady.Add(meter.Last());
            alloc_counter::WriteStacks(steadyFrame ? "steady" : "churn");
        }
        sightings += e.GetTrace().Count("mireva_sighting");
        kills += e.GetTrace().Count("kill");
        state.PauseTiming();  // the session's teardown is not part of the minute
        session.reset();
        state.ResumeTiming();
    }
    const double timedSeconds = double(kMinute - kWarmUp) / kFramesPerSecond;
    state.counters["speed"] = benchmark::Counter(timedSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["load_ms"] = loadMs / double(state.iterations());
    meter.Report(state);
    state.counters["patrol_allocs_per_frame"] =
        double(patrolAllocs) / double((kChaseFrom - kWarmUp) * int64_t(state.iterations()));
    state.counters["steady_max_frame_cpu_us"] = steady.MaxCpuUs();
    state.counters["steady_allocs_per_frame"] = steady.AllocsPerFrame();
    state.counters["sightings"] = double(sightings) / double(state.iterations());
    state.counters["kills"] = double(kills) / double(state.iterations());
}
BENCHMARK(BM_SandboxMinute)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
