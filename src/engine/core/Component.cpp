/*
 * Carries out the parts of Component and Routine that need the full Engine: enabling, starting and
 * suspending routines, lookups by tag or name, and fault lines that name the component and its
 * object's path.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    // Setting the same value again tells the engine nothing, so it hears only of real changes.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    engine().OnComponentEnabledChanged(*this);
}

std::string_view Component::TypeName() const { return engine().GetRegistry().NameOf(typeSlot_); }

void Component::StartRoutine(Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    if (!object_->ActiveInHierarchy()) {  // an inactive object runs no routines
        h.destroy();
        return;
    }
    // The owner must be set before the resume: the first wait reaches the engine through it in
    // await_suspend.
    h.promise().owner = this;
    h.resume();
}

GameObject* Component::FindWithTag(std::string_view tag) const {
    GameObject* found = engine().FindWithTag(tag);
    if (!found) Fault("no active object tagged \"" + std::string(tag) + "\"");
    return found;
}

GameObject* Component::FindByName(std::string_view name) const {
    GameObject* found = engine().FindByName(name);
    if (!found) Fault("no active object named \"" + std::string(name) + "\"");
    return found;
}

void Component::Fault(std::string_view what) const {
    engine().Fault(std::string(TypeName()) + " on " + object_->Path() + ": " + std::string(what));
}

void Component::FaultMissingComponent(const GameObject& object, size_t typeSlot) const {
    Fault("object " + object.Path() + " has no " + std::string(engine().GetRegistry().NameOf(typeSlot)));
}

void Routine::promise_type::unhandled_exception() { std::terminate(); }

Routine::~Routine() {
    // A routine dropped unstarted gives up its frame here, which PrepareRoutines relies on.
    if (handle_) handle_.destroy();
}

void WaitAwaiter::await_suspend(Routine::Handle h) const {
    Engine& engine = h.promise().owner->engine();
    engine.Routines().Schedule(h, condition, engine.GetTime().time, engine.GetTime().frame);
}

}  // namespace engine
