/*
 * Controllers are read from disk once per name and kept, failures included, so later lookups
 * reread nothing. Loading a scene fills this cache from the object prototypes read so far;
 * Animators then fetch their controller from it and register themselves. Each late step evaluates
 * the registered ones in list order.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

AnimationSystem::Entry& AnimationSystem::EntryFor(const std::string& name) {
    auto it = controllers_.find(name);
    if (it == controllers_.end()) {
        Entry entry;
        entry.controller = AnimationController::Load(dir_, name, entry.error);
        // A failed load is stored as well, as a null controller with its message, so a broken file
        // is not tried again. Map nodes do not move, so the returned reference survives later
        // insertions.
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
    size_t listed = 0;
    for (const auto& [file, prototype] : engine.GetContent().Loaded()) {
        const size_t copies = file.starts_with("templates/") ? 2 : 1;
        for (const ObjectProto& root : prototype->roots) listed += LoadNamedIn(root) * copies;
    }
    animators_.reserve(listed);
}

size_t AnimationSystem::LoadNamedIn(const ObjectProto& object) {
    size_t animators = 0;
    for (const ComponentProto& component : object.components)
        if (component.type->slot == TypeSlot<Animator>()) {
            ++animators;
            // A broken controller is reported by the Animator that uses it.
            if (auto it = component.fields.find("controller"); it != component.fields.end() && it->is_string())
                EntryFor(it->get<std::string>());
        }
    for (const ObjectProto& child : object.children) animators += LoadNamedIn(child);
    return animators;
}

void AnimationSystem::OnLate(Engine&, float dt) {
    const Animator* before = nullptr;
    for (Animator* animator : animators_) {
        // Given its predecessor, an Animator playing in step with it can copy the offsets instead
        // of sampling its tracks.
        animator->Evaluate(dt, before);
        before = animator;
    }
}

void AnimationSystem::Register(Animator& animator) {
    // A second entry would advance the Animator's time twice per step.
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) { std::erase(animators_, &animator); }

}  // namespace engine
