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
    auto* controller = gameObject().GetComponent<engine::FirstPersonController>();
    engine::GameObject* stickObject = joystick.get();
    engine::GameObject* fieldObject = touch.get();
    if (!controller || !stickObject || !fieldObject) return;
    auto* stick = stickObject->GetComponent<engine::Joystick>();
    auto* field = fieldObject->GetComponent<engine::TouchField>();
    if (!stick || !field) return;
    controller->RunAxis = stick->InputVector();
    controller->mouseLook.LookAxes = field->DragDistance();
}

}  // namespace mireva
