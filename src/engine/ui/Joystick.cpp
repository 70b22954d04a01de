/*
 * Combines finger and axis movement into one vector and moves the handle to show it. PointerDrag
 * stores the finger's part, PointerUp clears it, and ReadInput offsets the handle from the rest
 * position Start saved.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {

glm::vec2 WithinUnit(glm::vec2 v) {
    float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

}  // namespace

glm::vec2 Joystick::InputVector() const {
    if (!IsActiveAndEnabled()) return glm::vec2(0.0f);
    // The axis is limited first, then the sum: finger (1,0) plus axis (0,1) gives (1,1), cut to
    // about (0.71,0.71).
    return WithinUnit(finger_ + WithinUnit(engine().GetInput().MoveAxis()));
}

void Joystick::Start() {
    Widget::Start();
    if (GameObject* handle = gameObject().FindChild("Handle"))
        if (auto* rect = handle->GetComponent<RectTransform>()) {
            handle_ = handle->Handle();
            handleRest_ = rect->position;
        }
}

void Joystick::PointerDrag(const Pointer& pointer, const RectTransform& rect) {
    glm::vec2 offset = pointer.position - rect.ScreenRect().Center();
    offset.y = -offset.y;  // screen y grows downward; forward is up
    float radius = rect.ScreenRect().size.x * 0.5f;
    float length = glm::length(offset);
    // At radius 100 an offset of 50 gives 0.5 and one of 150 gives 1; zero length is caught first,
    // so nothing divides by it.
    finger_ = length == 0.0f ? glm::vec2(0.0f) : length >= radius ? offset / length : offset / radius;
}

void Joystick::PointerUp(const Pointer*, const RectTransform&) { finger_ = glm::vec2(0.0f); }

void Joystick::ReadInput(const Input&, const RectTransform& rect) {
    GameObject* handle = engine().Resolve(handle_);
    RectTransform* handleRect = handle ? handle->GetComponent<RectTransform>() : nullptr;
    if (!handleRect) return;
    glm::vec2 v = InputVector();
    // Takes the reference size, not the screen size, since layout scales `position` itself; y is
    // flipped back to screen direction.
    handleRect->position = handleRest_ + glm::vec2(v.x, -v.y) * (rect.size.x * 0.5f);
}

}  // namespace engine
