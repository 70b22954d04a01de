#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

std::shared_ptr<const AnimationController> AnimationSystem::Controller(const std::string& name, std::string& error) {
    auto it = controllers_.find(name);
    if (it == controllers_.end()) {
        Entry entry;
        entry.controller = AnimationController::Load(dir_, name, entry.error);
        it = controllers_.emplace(name, std::move(entry)).first;
    }
    error = it->second.error;
    return it->second.controller;
}

void AnimationSystem::OnSceneLoaded(Engine& engine, const Prototype&) {
    for (const auto& [file, prototype] : engine.GetContent().Loaded())
        for (const ObjectProto& root : prototype->roots) LoadNamedIn(root);
}

void AnimationSystem::LoadNamedIn(const ObjectProto& object) {
    std::string ignored;  // a broken controller is reported by the Animator that uses it
    for (const ComponentProto& component : object.components)
        if (*component.type->cppType == typeid(Animator))
            if (auto it = component.fields.find("controller"); it != component.fields.end() && it->is_string())
                Controller(it->get<std::string>(), ignored);
    for (const ObjectProto& child : object.children) LoadNamedIn(child);
}

void AnimationSystem::OnLate(Engine&, float dt) {
    for (Animator* animator : animators_) animator->Evaluate(dt);
}

void AnimationSystem::Register(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) { std::erase(animators_, &animator); }

}  // namespace engine
