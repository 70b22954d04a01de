/*
 * Runs the kill view as a timed sequence steered by flags. ATCPlayer sends its command and starts
 * Fijar, which sets fijar after 0.2 s. Update then turns towards the target and starts CamaraJS
 * once, which after 0.8 s sets detenerRot to end the turn and plays the clip.
 */
#include "player/Camara.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/fps/FirstPersonController.h"
#include "player/CamHolder.h"
#include "shell/DelayedCommands.h"

namespace mireva {

void Camara::Start() {
    au = gameObject().GetComponent<engine::AudioSource>();
    player = FindWithTag("Player");
    PrepareRoutines(1, [this] { return CamaraJS(); });
}

void Camara::Update() {
    if (!fijar || detenerRot) return;
    target = FindWithTag("MirevaCam");
    if (!target) return;
    glm::vec3 mirada = target->transform.Position() - transform().Position();
    // Normalizing a zero vector would give NaN, so the rotation is left alone when both points
    // coincide.
    if (glm::dot(mirada, mirada) > 1e-12f) {
        glm::quat deseada = glm::quatLookAtLH(glm::normalize(mirada), glm::vec3(0.0f, 1.0f, 0.0f));
        // A long frame must not overshoot: 0.5 s at speed 4 gives 2, cut to 1, which lands exactly
        // on the goal.
        float factor = glm::clamp(engine().GetTime().deltaTime * speed, 0.0f, 1.0f);
        transform().SetRotation(glm::slerp(transform().Rotation(), deseada, factor));
    }
    // One jump-scare clip per turn, started in its first frame.
    if (camaraIniciada_) return;
    camaraIniciada_ = true;
    EjecutarCamara();
}

void Camara::ATCPlayer(bool opc) {
    Comandos::ATCPlayer(*this, Destino::Referencia(gm), opc);
    StartRoutine(Fijar());
}

engine::Routine Camara::Fijar() {
    co_await Wait(0.2);
    fijar = true;
}

void Camara::EjecutarCamara() { StartRoutine(CamaraJS()); }

engine::Routine Camara::CamaraJS() {
    co_await Wait(0.8);
    detenerRot = true;
    auto* holder = FindComponentWithTag<CamHolder>("CamHolder");
    if (!holder) co_return;
    holder->CamAnim();
    BorrarSubtitulos();
}

void Camara::BorrarSubtitulos() {
    Comandos::BorrarSubtitulos(*this, Destino::PorEtiqueta("Master"));
}

void Camara::resetRotacion() {
    auto* controlador = Need<engine::FirstPersonController>(fpc.get());
    if (!controlador) return;
    controlador->mouseLook.m_CharacterTargetRot = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    controlador->mouseLook.m_CameraTargetRot = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    fijar = detenerRot = camaraIniciada_ = false;
}

}  // namespace mireva
