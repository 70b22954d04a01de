#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// Pending routines and when each may resume. Resuming is done once per frame,
// after the frame step, in the order the waits were issued.
class RoutineScheduler {
public:
    ~RoutineScheduler();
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

private:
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
