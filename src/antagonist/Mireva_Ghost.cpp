/*
 * Shows an idle figure that is turned toward the player in LateUpdate and can remove itself after
 * a delay. Start schedules that removal when the director's mireva_viva is set; otherwise the
 * figure stays until EliminarOBJ is called.
 */
#include "antagonist/Mireva_Ghost.h"

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "world/Eventos.h"

namespace mireva {

void MirarAlJugador(engine::GameObject& figure, const engine::GameObject* target) {
    if (!target) return;
    glm::vec3 here = figure.transform.Position();
    glm::vec3 there = target->transform.Position();
    // Taking the figure's own height keeps the turn level, so it does not tilt toward a player
    // standing higher or lower.
    there.y = here.y;
    // With almost no horizontal distance there is no direction to face.
    if (glm::distance(here, there) < 1e-4f) return;
    figure.transform.LookAt(there);
}

void Mireva_Ghost::Start() {
    _animator = gameObject().GetComponent<engine::Animator>();
    if (_animator) _animator->SetBool("idle", true);
    player = FindWithTag("Player");
    engine().GetTrace().Emit("apparition", {{"name", gameObject().Name()}, {"action", "created"}});
    auto* director = FindComponentWithTag<Eventos>("Master");
    if (director && director->mireva_viva) EliminarOBJ(0.5f);
}

void Mireva_Ghost::LateUpdate() { MirarAlJugador(gameObject(), player.get()); }

void Mireva_Ghost::EliminarOBJ(float seg) { StartRoutine(RetrasoEliminar(seg)); }

engine::Routine Mireva_Ghost::RetrasoEliminar(float seg) {
    co_await Wait(seg);
    engine().GetTrace().Emit("apparition", {{"name", gameObject().Name()}, {"action", "removed"}});
    engine().Remove(&gameObject());
}

}  // namespace mireva
