/*
 * Holds the player's alive and chased flags and, when the trace wants physics detail, writes the
 * body's pose about once per game second.
 */
#include "player/Player.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/fps/FirstPersonController.h"
#include "player/CamHolder.h"

namespace mireva {

void Player::Start() { FPSobj = FindWithTag("Player"); }

void Player::LateUpdate() {
    engine::Trace& trace = engine().GetTrace();
    const double ahora = engine().GetTime().time;
    if (!trace.PhysicsDetail() || ahora + 1e-7 < siguientePose_) return;
    // The next pose falls on a whole second, so 12.34 gives 13.0 and the poses do not drift. The
    // 1e-7 lets a time a hair under 13 count as 13.
    siguientePose_ = std::floor(ahora + 1e-7) + 1.0;
    auto* controlador = gameObject().GetComponent<engine::FirstPersonController>();
    engine::GameObject* cabeza = controlador ? controlador->camera.get() : nullptr;
    const glm::vec3 mirada = cabeza ? cabeza->transform.Forward() : transform().Forward();
    const glm::vec3 p = transform().Position();
    // Yaw is 0 along +z and 90 along +x. The clamp keeps rounding from pushing asin outside its
    // domain, which would give NaN.
    trace.Emit("player_pose", {{"position", p},
                               {"yaw", glm::degrees(std::atan2(mirada.x, mirada.z))},
                               {"pitch", glm::degrees(std::asin(glm::clamp(mirada.y, -1.0f, 1.0f)))}});
}

void Player::ResetearEstado() {
    perseguido = false;
    vivo = true;
}

void Player::ResetearCamara() {
    if (auto* holder = FindComponentWithTag<CamHolder>("CamHolder")) holder->ResetearCamara();
}

}  // namespace mireva
