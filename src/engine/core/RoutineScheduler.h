#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// Pending routines and when each may resume. Resuming is done once per frame,
// after the frame step, in the order the waits were issued.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    void Schedule(Routine::Handle h, const WaitCondition& condition, double now, uint64_t frame);
    // Resumes every routine whose wait has run out by game time `now` in `frame`.
    // `timeAdvanced` is false in frames frozen by a time scale of 0.
    void ResumeDue(double now, uint64_t frame, bool timeAdvanced);
    // Drops, without resuming, every pending routine owned by `owner`.
    void DropOwnedBy(Component* owner);
    // Drops, without resuming, every pending routine whose owner is being removed.
    void DropOwnedByUnhooked();
    void DropAll();
    size_t PendingCount() const;

    // Coroutine frames for the routines of this engine's components. A frame that
    // ends is kept for the next routine of its size; a size not seen yet is cut
    // from a block reserved up front, so that starting routines, as components do
    // every few frames, allocates nothing until the block is used up.
    void* AllocateFrame(std::size_t size);
    static void FreeFrame(void* frame);

private:
    static constexpr std::size_t kFrameGrain = 64;    // frame sizes are rounded up to this
    static constexpr std::size_t kFrameClasses = 64;  // larger frames come from the heap each time
    static constexpr std::size_t kReservedEntries = 256;
    static constexpr std::size_t kReservedFrameBytes = 64 * 1024;
    bool InReserve(const void* block) const;
    std::array<void*, kFrameClasses> freeFrames_{};  // by size class, linked through their first word
    std::byte* reserve_;        // kReservedFrameBytes, cut from the front
    std::size_t reserveUsed_ = 0;

    struct Entry {
        Routine::Handle handle;
        double dueTime;
        uint64_t issuedFrame;
        bool frameOnly;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> due_;
};

}  // namespace engine
