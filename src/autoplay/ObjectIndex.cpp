#include "autoplay/ObjectIndex.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace autoplay {

void ObjectIndex::Refresh(const engine::Engine& engine) {
    // Objects join the list at its end and leave it from anywhere: an object created
    // changes the newest one (a slot used again gets a new generation), one removed alone
    // shortens the list.
    const std::vector<engine::GameObject*>& objects = engine.AllObjects();
    engine::ObjectHandle newest = objects.empty() ? engine::ObjectHandle{} : objects.back()->Handle();
    if (built_ && objects.size() == count_ && newest == newest_) return;
    built_ = true;
    count_ = objects.size();
    newest_ = newest;
    ++version_;
    byName_.clear();
    byTag_.clear();
    for (uint32_t i = 0; i < objects.size(); ++i) {
        byName_.push_back({objects[i]->Name(), i, objects[i]});
        byTag_.push_back({objects[i]->Tag(), i, objects[i]});
    }
    std::sort(byName_.begin(), byName_.end());
    std::sort(byTag_.begin(), byTag_.end());
    tagged_.clear();
    for (const Entry& e : byTag_) tagged_.push_back(e.object);
}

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

engine::GameObject* ObjectIndex::Known(std::string_view name) const {
    auto range = Range(byName_, name);
    return range.empty() ? nullptr : range.front().object;
}

engine::GameObject* ObjectIndex::FindByName(std::string_view name) const { return FirstActive(Range(byName_, name)); }

engine::GameObject* ObjectIndex::FindWithTag(std::string_view tag) const { return FirstActive(Range(byTag_, tag)); }

std::span<engine::GameObject* const> ObjectIndex::AllWithTag(std::string_view tag) const {
    auto range = Range(byTag_, tag);
    size_t from = size_t(range.data() - byTag_.data());
    return {tagged_.data() + from, range.size()};
}

}  // namespace autoplay
