// Writing trace lines to /dev/null, as a scenario run writes its trace: the
// lines of a frame where a catch removes a character and the talismans and
// creates them anew (`object_removed` / `object_created` {name, tag}), and a
// mix of the other common kinds (points and reals of rays and poses, a
// subtitle with accented text, integers, booleans). Reports the thread's CPU
// time per line (`ns_per_line`) and the heap allocations per line once the
// first frame has been written (`allocs_per_line`).
#include <benchmark/benchmark.h>

#include <ctime>

#include "AllocCounter.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace {

constexpr int kFrames = 100;
constexpr int kLinesPerFrame = 144;

double ThreadCpuNanos() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

const char* const kNames[] = {"Mireva", "Talisman1", "Talisman2", "Talisman3", "Talisman4",
                              "Mireva_Armature", "Hips", "Spine", "Head", "LeftHand", "RightHand", "VisionRay"};
const char* const kTags[] = {"Mireva", "Talisman", "Untagged"};

// The objects are removed, then created anew.
void ChurnLine(engine::Trace& trace, int n) {
    trace.Emit(n < kLinesPerFrame / 2 ? "object_removed" : "object_created", {{"name", kNames[n % 12]}, {"tag", kTags[n % 3]}});
}

void MixedLine(engine::Trace& trace, int n) {
    const float f = float(n) * 0.37f;
    switch (n % 6) {
        case 0:
            trace.Emit("raycast", {{"origin", glm::vec3(f, 1.61f, -4.08f)}, {"direction", glm::vec3(0.85f, -0.27f, -0.45f)},
                                   {"distance", 1.1147589f + f}, {"hit", kNames[n % 12]}});
            break;
        case 1: trace.Emit("player_pose", {{"position", glm::vec3(f, 0.01f, -3.9f)}, {"yaw", f * 3.0f}, {"pitch", 0.0f}}); break;
        case 2: trace.Emit("subtitle_shown", {{"number", n % 40}, {"label", "subtitulo"}, {"text", "¿Dónde está la niña?"}}); break;
        case 3: trace.Emit("trigger_enter", {{"trigger", "Zona3"}, {"other", "FPSPlayer"}}); break;
        case 4: trace.Emit("audio_play", {{"object", "MasterOBJ"}, {"clip", "risa2"}, {"oneShot", true}}); break;
        default: trace.Emit("anim_state", {{"object", kNames[n % 12]}, {"state", "Caminar"}}); break;
    }
}

template <void (*Line)(engine::Trace&, int)>
void BM_TraceLines(benchmark::State& state) {
    engine::Time time;
    engine::Trace trace(time);
    if (!trace.OpenFile("/dev/null")) state.SkipWithError("cannot open /dev/null");
    double nanos = 0.0;
    uint64_t allocs = 0, lines = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            ++time.frame;
            time.time += double(time.fixedStep);
            const uint64_t allocsBefore = alloc_counter::Count();
            const double start = ThreadCpuNanos();
            for (int n = 0; n < kLinesPerFrame; ++n) Line(trace, n);
            nanos += ThreadCpuNanos() - start;
            if (time.frame > 1) allocs += alloc_counter::Count() - allocsBefore;
        }
        lines += kFrames * kLinesPerFrame;
    }
    trace.Flush();
    state.counters["ns_per_line"] = nanos / double(lines);
    state.counters["allocs_per_line"] = double(allocs) / double(lines);
}
BENCHMARK(BM_TraceLines<ChurnLine>)->Name("BM_TraceChurnLines")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceLines<MixedLine>)->Name("BM_TraceMixedLines")->Unit(benchmark::kMillisecond);

}  // namespace
