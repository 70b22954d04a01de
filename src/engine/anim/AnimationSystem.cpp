#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

AnimationSystem::Entry& AnimationSystem::EntryFor(const std::string& name) {
    auto it = controllers_.find(name);
    if (it == controllers_.end()) {
        Entry entry;
        entry.controller = AnimationController::Load(dir_, name, entry.error);
        it = controllers_.emplace(name, std::move(entry)).first;
    }
    return it->second;
}

std::shared_ptr<const AnimationController> AnimationSystem::Controller(const std::string& name, std::string& error) {
    const Entry& entry = EntryFor(name);
    error = entry.error;
    return entry.controller;
}

void AnimationSystem::OnSceneLoaded(Engine& engine, const Prototype&) {
    for (auto& [name, entry] : controllers_) entry.templated = 0;
    size_t listed = 0;  // the Animators of the scenes and templates read, those of templates twice
    for (const auto& [file, prototype] : engine.GetContent().Loaded()) {
        const bool templated = file.starts_with("templates/");
        for (const ObjectProto& root : prototype->roots) listed += LoadNamedIn(root, templated) * (templated ? 2 : 1);
    }
    animators_.reserve(listed);
    for (auto& [name, entry] : controllers_) {
        if (!entry.controller) continue;
        const size_t wanted = 2 * entry.templated;
        entry.rooms.reserve(wanted);
        while (entry.rooms.size() < wanted) entry.rooms.emplace_back().Fit(*entry.controller);
    }
}

size_t AnimationSystem::LoadNamedIn(const ObjectProto& object, bool templated) {
    size_t animators = 0;
    for (const ComponentProto& component : object.components)
        if (*component.type->cppType == typeid(Animator)) {
            ++animators;
            // A broken controller is reported by the Animator that uses it.
            if (auto it = component.fields.find("controller"); it != component.fields.end() && it->is_string())
                EntryFor(it->get<std::string>()).templated += templated;
        }
    for (const ObjectProto& child : object.children) animators += LoadNamedIn(child, templated);
    return animators;
}

void AnimationSystem::OnLate(Engine&, float dt) {
    for (Animator* animator : animators_) animator->Evaluate(dt);
}

void AnimationSystem::Register(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) { std::erase(animators_, &animator); }

Animator::Room AnimationSystem::TakeRoom(const std::string& name) {
    Animator::Room room;
    auto it = controllers_.find(name);
    if (it == controllers_.end() || it->second.rooms.empty()) return room;
    room = std::move(it->second.rooms.back());
    it->second.rooms.pop_back();
    return room;
}

void AnimationSystem::KeepRoom(const std::string& name, Animator::Room room) {
    auto it = controllers_.find(name);
    if (it != controllers_.end() && it->second.rooms.size() < 2 * it->second.templated)
        it->second.rooms.push_back(std::move(room));
}

}  // namespace engine
