#pragma once
#include <glm/glm.hpp>

#include "engine/ui/Widget.h"

namespace engine {

// The screen area that turns the view.
class TouchField final : public Widget {
public:
    // While a finger is down on the field, its movement in screen pixels since
    // the previous frame (since the press in the press frame); (0,0) when not
    // pressed. Right is +x, up is +y. Input::Look (mouse, gamepad, scenario) is added.
    glm::vec2 DragDistance() const;
    bool Pressed() const { return HeldPointer().has_value(); }

    bool TakesPointers() const override { return true; }
    void PointerDown(const Pointer& pointer, const RectTransform& rect) override;
    void PointerDrag(const Pointer& pointer, const RectTransform& rect) override;
    void PointerUp(const Pointer* pointer, const RectTransform& rect) override;

private:
    glm::vec2 last_{0.0f};
    glm::vec2 drag_{0.0f};
};

}  // namespace engine
