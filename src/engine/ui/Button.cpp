/*
 * Routes a lifted pointer and a press by name or role into Press, so both obey `interactable` and
 * are traced before the binding runs.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"

namespace engine {

void Button::Awake() {
    const InputRoles& roles = engine().GetRegistry().Roles();
    if (!role.empty() && !roles.Find(role)) Fault("role '" + role + "' is none of " + roles.Names());
}

void Button::Press() {
    if (!interactable) return;
    engine().GetTrace().Emit("button_pressed", {{"name", gameObject().Name()}, {"role", role}});
    onClick.Invoke(*this, "onClick");
}

void Button::PointerUp(const Pointer* pointer, const RectTransform& rect) {
    // A null pointer has no position to test and presses nothing.
    if (pointer && rect.ScreenRect().Contains(pointer->position)) Press();
}

void Button::ReadInput(const Input& input, const RectTransform&) {
    if (input.ButtonPressed(gameObject().Name(), role)) Press();
}

}  // namespace engine
