/*
 * Maps a pointer's x to a value and the value to child anchors. Drags go through SetValue, which
 * ignores an unchanged value and moves the children before calling the binding; Start clamps and
 * places without calling it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void Slider::Start() {
    Widget::Start();
    if (maxValue < minValue) Fault("maxValue is below minValue");
    value = Clamped(value);
    PlaceChildren();
}

// std::clamp needs its bounds in order; with maxValue below minValue the result is minValue.
float Slider::Clamped(float v) const { return std::clamp(v, minValue, std::max(minValue, maxValue)); }

void Slider::SetValue(float v) {
    v = Clamped(v);
    if (v == value) return;
    value = v;
    PlaceChildren();
    engine().GetTrace().Emit("slider_changed", {{"name", gameObject().Name()}, {"value", value}});
    onValueChanged.Invoke(*this, "onValueChanged", value);
}

void Slider::PointerDrag(const Pointer& pointer, const RectTransform& rect) {
    const Rect& area = rect.ScreenRect();
    // With a rect from 100, 200 wide, a finger at 150 gives t = 0.25; on a range of 0 to 10 that
    // is 2.5.
    float t = area.size.x > 0.0f ? std::clamp((pointer.position.x - area.min.x) / area.size.x, 0.0f, 1.0f) : 0.0f;
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::PlaceChildren() {
    float t = maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
    if (GameObject* handle = gameObject().FindChild("Handle"))
        if (auto* r = handle->GetComponent<RectTransform>()) r->anchorMin.x = r->anchorMax.x = t;
    if (GameObject* fill = gameObject().FindChild("Fill"))
        if (auto* r = fill->GetComponent<RectTransform>()) r->anchorMax.x = t;
}

}  // namespace engine
