#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>

#include "AllocCounter.h"

// Times the frames of a game-time benchmark and counts the heap allocations
// made inside them by the frame's thread; reports `frame_us`, `max_frame_us`,
// `max_frame_cpu_us` (the worst frame in the thread's CPU time, which leaves out
// the waits of a machine shared with other programs), `allocs_per_frame`,
// `allocating_frames` (the share of frames that allocate at all) and, apart,
// `other_thread_allocs_per_frame` (the game's other threads meanwhile).
class FrameMeter {
public:
    struct Measure {
        double us = 0.0;
        double cpuUs = 0.0;
        uint64_t allocs = 0;
        uint64_t otherThreadAllocs = 0;
    };

    template <typename Step>
    void Frame(Step&& step) {
        alloc_counter::StartStacks();
        uint64_t allocsBefore = alloc_counter::Count(), allAllocsBefore = alloc_counter::CountAllThreads();
        auto start = std::chrono::steady_clock::now();
        double cpuStart = ThreadCpuMicros();
        step();
        last_.cpuUs = ThreadCpuMicros() - cpuStart;
        last_.us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        last_.allocs = alloc_counter::Count() - allocsBefore;
        last_.otherThreadAllocs = alloc_counter::CountAllThreads() - allAllocsBefore - last_.allocs;
        alloc_counter::StopStacks();
        Add(last_);
    }
    // Counts a frame measured elsewhere (a part of another meter's frames).
    void Add(const Measure& m) {
        allocs_ += m.allocs;
        otherThreadAllocs_ += m.otherThreadAllocs;
        allocatingFrames_ += m.allocs != 0;
        sum_ += m.us;
        max_ = std::max(max_, m.us);
        maxCpu_ = std::max(maxCpu_, m.cpuUs);
        ++frames_;
    }
    const Measure& Last() const { return last_; }
    uint64_t Frames() const { return frames_; }
    double AllocsPerFrame() const { return double(allocs_) / double(std::max<uint64_t>(frames_, 1)); }
    double OtherThreadAllocsPerFrame() const { return double(otherThreadAllocs_) / double(std::max<uint64_t>(frames_, 1)); }
    double MaxCpuUs() const { return maxCpu_; }

    void Report(benchmark::State& state) const {
        double frames = double(std::max<uint64_t>(frames_, 1));
        state.counters["frame_us"] = sum_ / frames;
        state.counters["max_frame_us"] = max_;
        state.counters["max_frame_cpu_us"] = maxCpu_;
        state.counters["allocs_per_frame"] = AllocsPerFrame();
        state.counters["allocating_frames"] = double(allocatingFrames_) / frames;
        state.counters["other_thread_allocs_per_frame"] = OtherThreadAllocsPerFrame();
    }

private:
    static double ThreadCpuMicros() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e6 + double(t.tv_nsec) * 1e-3;
    }

    Measure last_;
    double sum_ = 0.0, max_ = 0.0, maxCpu_ = 0.0;
    uint64_t frames_ = 0, allocs_ = 0, otherThreadAllocs_ = 0, allocatingFrames_ = 0;
};
