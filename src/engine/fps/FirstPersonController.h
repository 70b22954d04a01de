#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Pawn.h"
#include "engine/fps/MouseLook.h"

namespace engine {

class CharacterController;
class Registry;

// A first-person body: walks by RunAxis through the CharacterController on
// its object, along the ground it stands on, and turns by the look module's
// LookAxes, with `camera` (a child object) as its head. On the ground a
// constant downward push keeps it there; in the air gravity (times
// `gravityMultiplier`) builds up. Both inputs are written by game code every
// frame; while the component is disabled (SetEnabled(false)) the body neither
// moves nor turns.
// Look and movement run in the physics step, after every frame step, so
// whoever writes the inputs does so in the same frame.
class FirstPersonController final : public Component, public Pawn {
public:
    // ---- content ----
    ObjectRef camera;
    float walkSpeed = 2.0f;
    float runSpeed = 4.0f;
    bool isWalking = true;           // walk speed while set, else run speed
    float stickToGroundForce = 10.0f;  // downward speed held on the ground, units per second
    float gravityMultiplier = 2.0f;
    MouseLook mouseLook;

    // ---- inputs ----
    glm::vec2 RunAxis{0.0f};  // x strafe right (+), y forward (+)

    void Start() override;
    void FixedUpdate() override;

    // Makes the look targets the current rotations of body and camera, so a
    // scripted turn stays when control comes back.
    void mouseReset();
    // The world displacement one physics step of `deltaTime` asks for: the
    // input's direction laid onto the ground under the body, at full speed
    // along it, so a ramp is walked up and down as fast as the flat.
    glm::vec3 Displacement(float deltaTime) const;
    float Speed() const { return isWalking ? walkSpeed : runSpeed; }

    // Pawn: scenario test moves.
    void AimAt(const glm::vec3& point) override;
    void TeleportTo(const glm::vec3& point) override;

private:
    Transform* Head() const;
    void Move(const glm::vec3& displacement, float deltaTime);

    float fallSpeed_ = 0.0f;  // vertical speed, units per second (negative down)
};

void RegisterFirstPersonTypes(Registry& registry);

}  // namespace engine
