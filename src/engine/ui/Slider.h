#pragma once
#include "engine/ui/UiBinding.h"
#include "engine/ui/Widget.h"

namespace engine {

// A horizontal value control. A finger on it sets the value from its x
// across the rect; every change calls `onValueChanged` with the new value.
// A child named "Handle" is anchored at the value's place and a child
// named "Fill" stretches from the left edge to it.
class Slider : public Widget {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    UiBinding onValueChanged;

    void Start() override;
    // Clamps to the range; a change is traced and calls the binding.
    void SetValue(float v);
    float Value() const { return value; }

    bool TakesPointers() const override { return true; }
    void PointerDrag(const Pointer& pointer, const RectTransform& rect) override;

private:
    float Clamped(float v) const;
    void PlaceChildren();
};

}  // namespace engine
