/*
 * Copies the widgets' values into the controller each frame, through cached lookups that are
 * checked for null before use.
 */
#include "player/Control.h"

#include "engine/fps/FirstPersonController.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TouchField.h"

namespace mireva {

// Wiring faults are reported once here, not every frame.
void Control::Start() {
    Need<engine::FirstPersonController>(&gameObject());
    Need<engine::Joystick>(joystick.get());
    Need<engine::TouchField>(touch.get());
}

void Control::Update() {
    auto* controller = controller_.Of(&gameObject());
    engine::GameObject* stickObject = joystick.get();
    engine::GameObject* fieldObject = touch.get();
    // With a part missing, the controller's axes keep their last values rather than being zeroed.
    if (!controller || !stickObject || !fieldObject) return;
    auto* stick = stick_.Of(stickObject);
    auto* field = field_.Of(fieldObject);
    if (!stick || !field) return;
    controller->RunAxis = stick->InputVector();
    controller->mouseLook.LookAxes = field->DragDistance();
}

}  // namespace mireva
