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
    return std::any_of(pressedButtons_.begin(), pressedButtons_.end(),
                       [&](const std::string& b) { return b == name || (!role.empty() && b == role); });
}

void Input::TakeAll() {
    for (Pointer& p : pointers_) p.claimed = true;
    pressedButtons_.clear();
    look_ = glm::vec2(0.0f);
}

void Input::EndFrame() {
    std::erase_if(pointers_, [](const Pointer& p) { return !p.down; });
    for (Pointer& p : pointers_) p.pressedThisFrame = false;
    pressedButtons_.clear();
    look_ = glm::vec2(0.0f);
}

}  // namespace engine
