#include "engine/physics/PoseWatch.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/VectorRoom.h"

namespace engine {

namespace {

bool HandleLess(ObjectHandle a, ObjectHandle b) {
    return a.index != b.index ? a.index < b.index : a.generation < b.generation;
}

template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

PoseWatch::Entry PoseWatch::Capture(const GameObject& o) {
    const Transform& t = o.transform;
    bool anyNaN = glm::any(glm::isnan(t.localPosition)) || glm::any(glm::isnan(t.localRotation)) ||
                  glm::any(glm::isnan(t.localScale));
    return {&o, o.Handle(), o.Parent(), t.localPosition, t.localRotation, t.localScale, anyNaN};
}

// The same bits are the same values, which is the common answer and the
// cheaper test; different bits may still be equal values (a zero's sign).
bool PoseWatch::PoseChanged(const Entry& e) {
    const Transform& t = e.object->transform;
    if (!e.anyNaN && SameBits(t.localPosition, e.position) && SameBits(t.localRotation, e.rotation) &&
        SameBits(t.localScale, e.scale))
        return false;
    return t.localPosition != e.position || t.localRotation != e.rotation || t.localScale != e.scale;
}

bool PoseWatch::Changed(const Entry& e) { return e.object->Parent() != e.parent || PoseChanged(e); }

const PoseWatch::Entry* PoseWatch::Find(ObjectHandle handle) const {
    auto it = std::lower_bound(byHandle_.begin(), byHandle_.end(), handle,
                               [&](size_t i, ObjectHandle h) { return HandleLess(entries_[i].handle, h); });
    return it != byHandle_.end() && entries_[*it].handle == handle ? &entries_[*it] : nullptr;
}

// How many of the objects lead the last Watch's list: their chains are as they were.
size_t PoseWatch::KeptPrefix(const std::vector<const GameObject*>& objects, uint64_t reparentings) const {
    if (reparentings != reparentingsWatched_) return 0;
    size_t kept = 0;
    while (kept < objects.size() && kept < watched_.size() && objects[kept] == watched_[kept].object &&
           objects[kept]->Handle() == watched_[kept].handle)
        ++kept;
    return kept;
}

void PoseWatch::Watch(const std::vector<const GameObject*>& objects, uint64_t reparentings) {
    size_t kept = KeptPrefix(objects, reparentings);
    if (kept == watched_.size()) {
        // The last list leads this one: its entries stay as they are, the rest join them.
        MakeRoom(watched_, objects.size());
        List(objects, kept, entries_, byHandle_, watched_);
    } else {
        size_t keptEntries = kept > 0 ? watched_[kept - 1].entriesEnd : 0;
        nextEntries_.assign(entries_.begin(), entries_.begin() + ptrdiff_t(keptEntries));
        nextByHandle_.clear();
        for (size_t i : byHandle_)
            if (i < keptEntries) nextByHandle_.push_back(i);
        MakeRoom(nextWatched_, objects.size());
        nextWatched_.assign(watched_.begin(), watched_.begin() + ptrdiff_t(kept));
        List(objects, kept, nextEntries_, nextByHandle_, nextWatched_);
        entries_.swap(nextEntries_);
        byHandle_.swap(nextByHandle_);
        watched_.swap(nextWatched_);
    }
    reparentingsWatched_ = reparentings;
    // Room in both pairs of lists, made now, for twice as many as watched or as
    // the objects' list has room for (an ancestor or so each): the set grows
    // during play (volumes joining, sections shown).
    size_t room = 2 * std::max(entries_.size(), objects.capacity());
    for (auto* list : {&entries_, &nextEntries_}) MakeRoom(*list, room);
    for (auto* list : {&byHandle_, &nextByHandle_}) MakeRoom(*list, room);
    for (auto* list : {&watched_, &nextWatched_}) MakeRoom(*list, room);
}

// Lists objects[from...] with the ancestors not listed yet into these lists; an
// object the current entries watch keeps the pose captured then.
void PoseWatch::List(const std::vector<const GameObject*>& objects, size_t from, std::vector<Entry>& entries,
                     std::vector<size_t>& byHandle, std::vector<Watched>& watched) {
    auto listed = [&](ObjectHandle h) {
        auto it = std::lower_bound(byHandle.begin(), byHandle.end(), h,
                                   [&](size_t i, ObjectHandle x) { return HandleLess(entries[i].handle, x); });
        return std::pair{it, it != byHandle.end() && entries[*it].handle == h};
    };
    for (size_t i = from; i < objects.size(); ++i) {
        for (const GameObject* o = objects[i]; o; o = o->Parent()) {
            auto [at, found] = listed(o->Handle());
            if (found) break;  // its ancestors are listed too
            const Entry* old = Find(o->Handle());
            byHandle.insert(at, entries.size());
            entries.push_back(old ? *old : Capture(*o));
        }
        watched.push_back({objects[i], objects[i]->Handle(), entries.size()});
    }
}

bool PoseWatch::AnyMoved(uint64_t reparentings) {
    bool parents = reparentings != reparentingsSeen_;
    // The objects lie all over the heap: each is asked for a few entries ahead, so
    // that their poses arrive together instead of one wait after another.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (i + kAhead < entries_.size()) __builtin_prefetch(entries_[i + kAhead].object);  // its pose comes first
        if (parents ? Changed(entries_[i]) : PoseChanged(entries_[i])) return true;
    }
    if (parents) reparentingsSeen_ = reparentings;
    return false;
}

bool PoseWatch::Moved(const GameObject& object) const {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        const Entry* e = Find(o->Handle());
        if (!e || Changed(*e)) return true;
    }
    return false;
}

}  // namespace engine
