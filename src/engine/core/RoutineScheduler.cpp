#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"

namespace engine {

namespace {
// Game time is a sum of float steps; this keeps a 5 s wait from missing its
// frame by a rounding error.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

RoutineScheduler::~RoutineScheduler() { DropAll(); }

void RoutineScheduler::Schedule(Routine::Handle h, const WaitCondition& condition, double now, uint64_t frame) {
    h.promise().owner->pendingRoutines_++;
    entries_.push_back({h, now + condition.seconds, frame, condition.frameOnly});
}

void RoutineScheduler::ResumeDue(double now, uint64_t frame, bool timeAdvanced) {
    // Pick out the due entries first (keeping issue order, without allocating):
    // resuming may schedule new waits or drop other routines.
    due_.clear();
    size_t kept = 0;
    for (Entry& e : entries_) {
        bool due = e.issuedFrame < frame && (e.frameOnly || (timeAdvanced && now + kTimeEpsilon >= e.dueTime));
        if (due)
            due_.push_back(e);
        else
            entries_[kept++] = e;
    }
    entries_.resize(kept);
    for (size_t i = 0; i < due_.size(); ++i) {
        Routine::Handle h = std::exchange(due_[i].handle, {});
        if (!h) continue;  // dropped by a routine resumed before it
        h.promise().owner->pendingRoutines_--;
        h.resume();
    }
    due_.clear();
}

void RoutineScheduler::DropOwnedBy(Component* owner) {
    if (owner->pendingRoutines_ == 0) return;
    owner->pendingRoutines_ = 0;
    auto owned = [owner](const Entry& e) { return e.handle && e.handle.promise().owner == owner; };
    for (auto* list : {&entries_, &due_}) {
        for (Entry& e : *list)
            if (owned(e)) std::exchange(e.handle, {}).destroy();
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void RoutineScheduler::DropOwnedByUnhooked() {
    for (auto* list : {&entries_, &due_})
        for (Entry& e : *list)
            if (e.handle && e.handle.promise().owner->unhooked_) std::exchange(e.handle, {}).destroy();
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

void RoutineScheduler::DropAll() {
    for (auto* list : {&entries_, &due_})
        for (Entry& e : *list)
            if (e.handle) {
                e.handle.promise().owner->pendingRoutines_ = 0;
                std::exchange(e.handle, {}).destroy();
            }
    entries_.clear();
    due_.clear();
}

size_t RoutineScheduler::PendingCount() const { return entries_.size(); }

}  // namespace engine
