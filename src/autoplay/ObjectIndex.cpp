/*
 * Keeps two lists of entries, one by name and one by tag, each sorted by key and then by creation
 * order, and answers lookups by binary search. Refresh comes before any lookup: it compares the
 * engine's object list with the one last seen, and a difference leads to Update, which drops the
 * entries of objects gone and merges in those that came. Lookups for an active object go through
 * Remembered, which keeps the stretch of entries until the lists change and the object found until
 * the next Refresh.
 */
#include "autoplay/ObjectIndex.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace autoplay {

ObjectIndex::ObjectIndex() {
    constexpr size_t kRoom = 2048, kLookups = 16;
    for (auto* entries : {&byName_, &byTag_, &joiningNames_, &joiningTags_, &merged_}) entries->reserve(kRoom);
    tagged_.reserve(kRoom);
    listed_.reserve(kRoom);
    gone_.reserve(kRoom);
    byNameAnswers_.reserve(kLookups);
    byTagAnswers_.reserve(kLookups);
}

void ObjectIndex::Refresh(const engine::Engine& engine) {
    for (auto* answers : {&byNameAnswers_, &byTagAnswers_})
        for (Answer& a : *answers) a.fresh = false;
    // Objects join the list at its end and leave it from anywhere: an object created
    // changes the newest one (a slot used again gets a new generation), one removed alone
    // shortens the list.
    const std::vector<engine::GameObject*>& objects = engine.AllObjects();
    // With one of 900 objects removed and another created the size stays 900, but the last handle
    // differs. Two empty lists are the same, and back() is not asked of them.
    bool same = objects.size() == listed_.size() &&
                (objects.empty() || objects.back()->Handle() == listed_.back().handle);
    // Version 0 means nothing was taken in yet, so the first call goes on even when the engine has
    // no objects.
    if (same && version_ > 0) return;
    ++version_;
    // Answers hold positions in the sorted lists, which Update shifts, so they must not outlast
    // it.
    byNameAnswers_.clear();
    byTagAnswers_.clear();
    Update(objects);
}

void ObjectIndex::Update(const std::vector<engine::GameObject*>& objects) {
    // The list keeps its order: walking both, an object listed that is not the next one
    // now is gone, and those past the last one kept came since.
    gone_.clear();
    size_t next = 0, kept = 0;
    // With A B C D listed and A C E now: A and C are kept, B and D go to gone_, and next stops at
    // E for the joining loop below.
    for (const Listed& l : listed_) {
        if (next < objects.size() && objects[next]->Handle() == l.handle) listed_[kept++] = l, ++next;
        else gone_.push_back(l.order);
    }
    listed_.resize(kept);
    // Orders rise along listed_, so gone_ comes out sorted, as the binary search needs.
    auto isGone = [this](const Entry& e) { return std::binary_search(gone_.begin(), gone_.end(), e.order); };
    std::erase_if(byName_, isGone);
    std::erase_if(byTag_, isGone);
    joiningNames_.clear();
    joiningTags_.clear();
    for (; next < objects.size(); ++next) {
        engine::GameObject* o = objects[next];
        listed_.push_back({o->Handle(), nextOrder_});
        joiningNames_.push_back({o->Name(), nextOrder_, o});
        joiningTags_.push_back({o->Tag(), nextOrder_, o});
        ++nextOrder_;
    }
    Merge(byName_, joiningNames_);
    Merge(byTag_, joiningTags_);
    // Position for position the same as byTag_, which lets AllWithTag use a range of one as a
    // range of the other.
    tagged_.clear();
    for (const Entry& e : byTag_) tagged_.push_back(e.object);
}

// The merge needs both lists sorted: entries already is, joining is made so here. Swapping hands
// the old buffer to merged_, so its room serves the next merge.
void ObjectIndex::Merge(std::vector<Entry>& entries, std::vector<Entry>& joining) {
    std::sort(joining.begin(), joining.end());
    merged_.clear();
    std::merge(entries.begin(), entries.end(), joining.begin(), joining.end(), std::back_inserter(merged_));
    entries.swap(merged_);
}

// Equal keys lie side by side, so the range ends at the first other key. An unknown key gives an
// empty range.
std::span<const ObjectIndex::Entry> ObjectIndex::Range(const std::vector<Entry>& entries, std::string_view key) {
    auto first = std::lower_bound(entries.begin(), entries.end(), key,
                                  [](const Entry& e, std::string_view k) { return e.key < k; });
    auto last = std::find_if(first, entries.end(), [key](const Entry& e) { return e.key != key; });
    return {first, last};
}

engine::GameObject* ObjectIndex::FirstActive(std::span<const Entry> range) {
    for (const Entry& e : range)
        if (e.object->ActiveInHierarchy()) return e.object;
    return nullptr;
}

// A null answer is kept too: when every object of the key is inactive, the entries are not walked
// again until the next Refresh. A key without entries is not kept and is searched for each time.
engine::GameObject* ObjectIndex::Remembered(std::vector<Answer>& answers, const std::vector<Entry>& entries,
                                            std::string_view key) {
    for (Answer& a : answers) {
        if (a.key != key) continue;
        if (!a.fresh) {
            a.object = FirstActive(std::span(entries).subspan(a.first, a.last - a.first));
            a.fresh = true;
        }
        return a.object;
    }
    // Kept by the objects' own key, which lives as long as they do.
    auto range = Range(entries, key);
    if (range.empty()) return nullptr;
    uint32_t first = uint32_t(range.data() - entries.data());
    engine::GameObject* object = FirstActive(range);
    answers.push_back({range.front().key, first, first + uint32_t(range.size()), object, true});
    return object;
}

engine::GameObject* ObjectIndex::Known(std::string_view name) const {
    auto range = Range(byName_, name);
    return range.empty() ? nullptr : range.front().object;
}

engine::GameObject* ObjectIndex::FindByName(std::string_view name) const {
    return Remembered(byNameAnswers_, byName_, name);
}

engine::GameObject* ObjectIndex::FindWithTag(std::string_view tag) const {
    return Remembered(byTagAnswers_, byTag_, tag);
}

std::span<engine::GameObject* const> ObjectIndex::AllWithTag(std::string_view tag) const {
    auto range = Range(byTag_, tag);
    size_t from = size_t(range.data() - byTag_.data());
    return {tagged_.data() + from, range.size()};
}

}  // namespace autoplay
