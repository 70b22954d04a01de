#pragma once
#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/ui/Widget.h"

namespace engine {

// The on-screen movement stick. Its rect is the background; the radius is
// half the background's width. A child named "Handle" (anchored at the
// centre) follows the finger up to the rim.
class Joystick final : public Widget {
public:
    // (0,0) while untouched; the finger's offset from the centre over the radius
    // while dragged, its unit vector beyond the rim. Up on screen is +y.
    // Input::MoveAxis (keys, gamepad, scenario) is added, and the sum kept
    // within unit length.
    glm::vec2 InputVector() const;

    void Start() override;
    bool TakesPointers() const override { return true; }
    void PointerDrag(const Pointer& pointer, const RectTransform& rect) override;
    void PointerUp(const Pointer* pointer, const RectTransform& rect) override;
    void ReadInput(const Input& input, const RectTransform& rect) override;

private:
    glm::vec2 finger_{0.0f};  // this frame's finger input, y up
    ObjectHandle handle_;
    glm::vec2 handleRest_{0.0f};
};

}  // namespace engine
