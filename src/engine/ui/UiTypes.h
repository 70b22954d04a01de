#pragma once

namespace engine {

class Engine;
class Registry;

// Registers the interface widgets: RectTransform, Canvas, Text, Image,
// Button, Slider, Joystick, TouchField.
void RegisterUiTypes(Registry& registry);
// Adds the UiSystem that lays out, feeds and draws them.
void AddUiSystems(Engine& engine);

}  // namespace engine
