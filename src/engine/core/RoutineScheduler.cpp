/*
 * Provides memory for coroutine frames and keeps suspended routines until their waits run out.
 * Schedule files a routine as an entry; ResumeDue moves the entries that have come due into a
 * second list and resumes them from there. The drop methods search both lists, because a resumed
 * routine may cause a drop while that second list is still being worked through. A pooled frame
 * that ends or is destroyed returns to the free list of its size class.
 */
#include "engine/core/RoutineScheduler.h"

#include <new>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
// Game time is a sum of float steps; this keeps a 5 s wait from missing its
// frame by a rounding error.
constexpr double kTimeEpsilon = 1e-7;

// What precedes every routine frame: where it goes back to when it ends.
struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) FrameHeader {
    RoutineScheduler* pool;  // null: back to the heap
    std::size_t sizeClass;
};
}  // namespace

// Without an owner that has an object, the frame comes from the heap and its null pool says so.
// Both paths return the address just past a header, which FreeFrame steps back over.
void* AllocateRoutineFrame(std::size_t size, Component* owner) {
    if (owner && owner->object_) return owner->engine().Routines().AllocateFrame(size);
    auto* header = static_cast<FrameHeader*>(::operator new(sizeof(FrameHeader) + size));
    header->pool = nullptr;
    return header + 1;
}

void FreeRoutineFrame(void* frame) { RoutineScheduler::FreeFrame(frame); }

// The class covers header and frame together: with a 16-byte header, a 200-byte frame gives (216 -
// 1) / 64 = 3, so its block is 4 * 64 = 256 bytes.
void* RoutineScheduler::AllocateFrame(std::size_t size) {
    const std::size_t sizeClass = (sizeof(FrameHeader) + size - 1) / kFrameGrain;
    void* block;
    if (sizeClass < kFrameClasses && freeFrames_[sizeClass]) {
        block = freeFrames_[sizeClass];
        freeFrames_[sizeClass] = *static_cast<void**>(block);
    } else if (const std::size_t bytes = (sizeClass + 1) * kFrameGrain;
               sizeClass < kFrameClasses && reserveUsed_ + bytes <= kReservedFrameBytes) {
        block = reserve_ + reserveUsed_;
        reserveUsed_ += bytes;
    } else {
        // A pooled class takes the rounded size, so the block can later hold any frame of that
        // class; larger frames take their exact size and a null pool.
        block = ::operator new(sizeClass < kFrameClasses ? bytes : sizeof(FrameHeader) + size);
    }
    auto* header = static_cast<FrameHeader*>(block);
    *header = {sizeClass < kFrameClasses ? this : nullptr, sizeClass};
    return header + 1;
}

void RoutineScheduler::FreeFrame(void* frame) {
    FrameHeader* header = static_cast<FrameHeader*>(frame) - 1;
    // Must be read before the block is linked: the link overwrites the header's first word, where
    // pool is kept.
    RoutineScheduler* pool = header->pool;
    if (!pool) {
        ::operator delete(header);
        return;
    }
    void*& head = pool->freeFrames_[header->sizeClass];
    *reinterpret_cast<void**>(header) = head;
    head = header;
}

// Room for more routines waiting at once than a level has, so that scheduling allocates nothing.
RoutineScheduler::RoutineScheduler() : reserve_(static_cast<std::byte*>(::operator new(kReservedFrameBytes))) {
    entries_.reserve(kReservedEntries);
    due_.reserve(kReservedEntries);
}

RoutineScheduler::~RoutineScheduler() {
    // Comes first because destroying frames puts their blocks on the free lists emptied below.
    DropAll();
    for (void* block : freeFrames_)
        while (block) {
            void* next = *static_cast<void**>(block);
            if (!InReserve(block)) ::operator delete(block);
            block = next;
        }
    ::operator delete(reserve_);
}

bool RoutineScheduler::InReserve(const void* block) const {
    auto* byte = static_cast<const std::byte*>(block);
    return byte >= reserve_ && byte < reserve_ + kReservedFrameBytes;
}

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
        // A wait issued in frame 10 is due in frame 11 at the earliest, even for zero seconds.
        // Frozen frames hold back timed waits but not one-frame waits.
        bool due = e.issuedFrame < frame && (e.frameOnly || (timeAdvanced && now + kTimeEpsilon >= e.dueTime));
        if (due)
            due_.push_back(e);
        else
            entries_[kept++] = e;
    }
    entries_.resize(kept);
    for (size_t i = 0; i < due_.size(); ++i) {
        // Emptying the slot keeps a drop made during the resume from destroying the frame that is
        // running.
        Routine::Handle h = std::exchange(due_[i].handle, {});
        if (!h) continue;  // dropped by a routine resumed before it
        // Done before resuming, since a routine that runs to its end frees its frame and the
        // promise with it.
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
    // Emptied entries stay in due_, which ResumeDue may be walking by index; it skips them.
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
