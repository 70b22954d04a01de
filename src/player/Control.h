#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "shell/CachedComponent.h"

namespace engine {
class FirstPersonController;
class Joystick;
class TouchField;
}  // namespace engine

namespace mireva {

// Feeds the body's first-person controller from the on-screen widgets every
// frame: the joystick's input vector into RunAxis, the touch field's drag
// into the look input. It keeps writing while the body is switched off.
class Control : public engine::Component {
public:
    engine::ObjectRef joystick;  // an object with a Joystick
    engine::ObjectRef touch;     // an object with a TouchField

    void Start() override;
    void Update() override;

private:
    // The components read every frame, looked up again only when the objects change.
    CachedComponent<engine::FirstPersonController> controller_;
    CachedComponent<engine::Joystick> stick_;
    CachedComponent<engine::TouchField> field_;
};

}  // namespace mireva
