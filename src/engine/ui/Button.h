#pragma once
#include <string>

#include "engine/ui/UiBinding.h"
#include "engine/ui/Widget.h"

namespace engine {

// A control that calls its bound operation when pressed: by a finger or click
// that lifts inside its rect, or by Input::PressButton with its object name
// or its role (one the game registered, see InputRoles). Its look is its Image and Text.
class Button : public Widget {
public:
    UiBinding onClick;
    std::string role;
    bool interactable = true;

    void Awake() override;
    // Traces the press and calls the binding; nothing while not interactable.
    void Press();

    bool TakesPointers() const override { return interactable; }
    void PointerUp(const Pointer* pointer, const RectTransform& rect) override;
    void ReadInput(const Input& input, const RectTransform& rect) override;
};

}  // namespace engine
