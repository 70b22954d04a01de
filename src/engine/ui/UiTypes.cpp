/*
 * Ties the names content uses for interface components, their fields and their operations to the
 * C++ members behind them, and so decides what a scene can set and a UiBinding can call.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchField.h"

namespace engine {

void RegisterUiTypes(Registry& registry) {
    registry.Add<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("position", &RectTransform::position)
        .Field("size", &RectTransform::size);
    registry.Add<Canvas>("Canvas").Field("sortOrder", &Canvas::sortOrder).Field("blocksInput", &Canvas::blocksInput);
    // The font goes through FileField, with a folder and an extension, because its value names a
    // file; the label's other fields are plain values.
    registry.Add<Text>("Text")
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .FileField("font", &Text::font, "fonts", {".ttf"});
    registry.Add<Image>("Image").Field("color", &Image::color).Field("image", &Image::image);
    // A binding's `operation` has to match the name given to Op exactly: "Press" works here,
    // "press" is reported as an operation Button does not have.
    registry.Add<Button>("Button")
        .Field("onClick", &Button::onClick)
        .Field("role", &Button::role)
        .Field("interactable", &Button::interactable)
        .Op("Press", &Button::Press);
    registry.Add<Slider>("Slider")
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Op("SetValue", &Slider::SetValue);
    registry.Add<Joystick>("Joystick");
    registry.Add<TouchField>("TouchField");
}

}  // namespace engine
