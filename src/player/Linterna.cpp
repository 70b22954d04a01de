/*
 * Start measures the offset from the camera once; LateUpdate reapplies it while easing the
 * rotation towards the camera's.
 */
#include "player/Linterna.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"

namespace mireva {

void Linterna::Start() {
    seguir = FindWithTag("MainCamera");
    if (!seguir) return;
    vectOffOn = transform().Position() - seguir->transform.Position();
}

void Linterna::LateUpdate() {
    engine::GameObject* camara = seguir.get();
    if (!camara) return;
    transform().SetPosition(camara->transform.Position() + vectOffOn);
    // Clamped so a long frame cannot turn past the view: at speed 3, 0.1 s covers 0.3 of the way,
    // 0.5 s all.
    float factor = glm::clamp(speed * engine().GetTime().deltaTime, 0.0f, 1.0f);
    transform().SetRotation(glm::slerp(transform().Rotation(), camara->transform.Rotation(), factor));
}

}  // namespace mireva
