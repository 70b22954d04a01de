/*
 * Turns a held finger's movement into a drag that each PointerDrag replaces, so a resting finger
 * gives zero.
 */
#include "engine/ui/TouchField.h"

#include "engine/core/Engine.h"

namespace engine {

glm::vec2 TouchField::DragDistance() const {
    if (!IsActiveAndEnabled()) return glm::vec2(0.0f);
    return drag_ + engine().GetInput().Look();
}

void TouchField::PointerDown(const Pointer& pointer, const RectTransform&) { last_ = pointer.pressPosition; }

void TouchField::PointerDrag(const Pointer& pointer, const RectTransform&) {
    glm::vec2 moved = pointer.position - last_;
    // The drag's y points up, so a move from (100, 200) to (110, 190) gives (10, 10).
    drag_ = glm::vec2(moved.x, -moved.y);
    last_ = pointer.position;
}

void TouchField::PointerUp(const Pointer*, const RectTransform&) { drag_ = glm::vec2(0.0f); }

}  // namespace engine
