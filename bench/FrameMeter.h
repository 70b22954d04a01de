#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "AllocCounter.h"

// Times the frames of a game-time benchmark and counts the heap allocations
// made inside them; reports `frame_us`, `max_frame_us`, `allocs_per_frame` and
// `allocating_frames` (the share of frames that allocate at all).
class FrameMeter {
public:
    struct Measure {
        double us = 0.0;
        uint64_t allocs = 0;
    };

    template <typename Step>
    void Frame(Step&& step) {
        uint64_t allocsBefore = alloc_counter::Count();
        auto start = std::chrono::steady_clock::now();
        step();
        last_.us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        last_.allocs = alloc_counter::Count() - allocsBefore;
        Add(last_);
    }
    // Counts a frame measured elsewhere (a part of another meter's frames).
    void Add(const Measure& m) {
        allocs_ += m.allocs;
        allocatingFrames_ += m.allocs != 0;
        sum_ += m.us;
        max_ = std::max(max_, m.us);
        ++frames_;
    }
    const Measure& Last() const { return last_; }
    uint64_t Frames() const { return frames_; }
    double AllocsPerFrame() const { return double(allocs_) / double(std::max<uint64_t>(frames_, 1)); }

    void Report(benchmark::State& state) const {
        double frames = double(std::max<uint64_t>(frames_, 1));
        state.counters["frame_us"] = sum_ / frames;
        state.counters["max_frame_us"] = max_;
        state.counters["allocs_per_frame"] = AllocsPerFrame();
        state.counters["allocating_frames"] = double(allocatingFrames_) / frames;
    }

private:
    Measure last_;
    double sum_ = 0.0, max_ = 0.0;
    uint64_t frames_ = 0, allocs_ = 0, allocatingFrames_ = 0;
};
