/*
 * Collects pointers, button presses and look movement until EndFrame clears what belongs to one
 * frame. Pointers are matched by id, and a released one stays listed until then, so its release
 * can still be read. The move axis and screen size carry over.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

void Input::PointerDown(int id, glm::vec2 position) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) it = pointers_.insert(pointers_.end(), Pointer{id});
    *it = Pointer{id, position, position, true, true, false, false};
}

void Input::PointerMove(int id, glm::vec2 position) {
    for (Pointer& p : pointers_)
        if (p.id == id && p.down) p.position = position;
}

void Input::PointerUp(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id && p.down) {
            p.down = false;
            p.releasedThisFrame = true;
        }
}

bool Input::ButtonPressed(std::string_view name, std::string_view role) const {
    auto pressed = PressedButtons();
    return std::any_of(pressed.begin(), pressed.end(),
                       [&](const std::string& b) { return b == name || (!role.empty() && b == role); });
}

void Input::PressButton(std::string_view name) {
    // Adds a string only when this frame has more presses than any before, first at the fifth;
    // otherwise an old one is overwritten in place.
    if (pressed_ == pressedButtons_.size()) pressedButtons_.emplace_back();
    pressedButtons_[pressed_++].assign(name);
}

void Input::TakeAll() {
    for (Pointer& p : pointers_) p.claimed = true;
    pressed_ = 0;
    look_ = glm::vec2(0.0f);
}

void Input::EndFrame() {
    // Drops released pointers whole, so releasedThisFrame needs no reset below.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.down; });
    for (Pointer& p : pointers_) p.pressedThisFrame = false;
    pressed_ = 0;
    look_ = glm::vec2(0.0f);
}

}  // namespace engine
