// Recording and reading back a minute of the busiest input a window gives: a
// finger dragging the joystick round a circle at fractions of a pixel and the
// mouse turning the view, both changing every frame, and an action press each
// second. Reports the file's size (`bytes_per_minute`), heap allocations per
// recorded frame (`allocs_per_frame`) and, for the replay, the time to read
// and check the file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/InputRecorder.h"
#include "engine/core/InputReplay.h"

namespace {

constexpr int kMinute = 60 * 60;

const std::string& BusyFile() {
    static const std::string path = (std::filesystem::temp_directory_path() / "mireva-bench-busy.rec").string();
    return path;
}

// Frame `n` of the busy minute, as the window's event pump leaves it.
void BusyFrame(engine::Input& input, int n) {
    if (n == 0) input.PointerDown(1, {180.0f, 560.0f});
    float angle = float(n) * 0.05f;
    input.PointerMove(1, glm::vec2(180.0f, 560.0f) + 60.0f * glm::vec2(std::cos(angle), std::sin(angle)));
    input.AddLook({float(n % 7 - 3), float(n % 5 - 2)});
    if (n % 60 == 30) input.PressButton("action");
}

// Records the busy minute into BusyFile(); the allocations of the frames after the first second.
uint64_t RecordBusyMinute(std::string& error) {
    engine::InputRecorder recorder;
    if (!recorder.Open(BusyFile(), {{"bench", true}}, error)) return 0;
    engine::Input input;
    const std::vector<engine::ScenarioStep> none;
    uint64_t allocs = 0;
    for (int n = 0; n < kMinute; ++n) {
        BusyFrame(input, n);
        uint64_t before = alloc_counter::Count();
        recorder.Capture(input, none);
        if (n >= 60) allocs += alloc_counter::Count() - before;
        input.EndFrame();
    }
    if (!recorder.Finish()) error = "cannot write " + BusyFile();
    return allocs;
}

void BM_RecordBusyMinute(benchmark::State& state) {
    uint64_t allocs = 0, frames = 0;
    for (auto _ : state) {
        std::string error;
        allocs += RecordBusyMinute(error);
        if (!error.empty()) state.SkipWithError(error.c_str());
        frames += kMinute - 60;
    }
    state.counters["bytes_per_minute"] = double(std::filesystem::file_size(BusyFile()));
    state.counters["allocs_per_frame"] = double(allocs) / double(std::max<uint64_t>(frames, 1));
}
BENCHMARK(BM_RecordBusyMinute)->Unit(benchmark::kMillisecond);

void BM_ReadBusyMinute(benchmark::State& state) {
    std::string error;
    RecordBusyMinute(error);
    for (auto _ : state) {
        auto replay = engine::InputReplay::Load(BusyFile(), error);
        if (!replay) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(replay);
    }
}
BENCHMARK(BM_ReadBusyMinute)->Unit(benchmark::kMillisecond);

}  // namespace
