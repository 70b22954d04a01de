/*
 * Starts the heart's animation and, at its first contact with the object tagged "Player", hands it
 * to the Inventario on the "Master" object and removes it.
 */
#include "world/Corazon.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "world/Inventario.h"

namespace mireva {

void Corazon::Start() {
    gm = FindWithTag("Master");
    _animator = gameObject().GetComponent<engine::Animator>();
    if (!_animator) return Fault("no animation controller to set \"Corazon\" on");
    _animator->SetBool("Corazon", true);
}

void Corazon::OnTriggerEnter(engine::GameObject& other) {
    if (other.Tag() != "Player" || eliminada) return;
    // Raised first, so a further contact returns above and the heart counts once.
    eliminada = true;
    if (auto* inventario = Need<Inventario>(gm.get())) {
        inventario->SetItems(Inventario::kCorazon);
        engine().GetTrace().Emit("heart", {{"count", inventario->corazones}});
    }
    engine().Remove(&gameObject());
}

}  // namespace mireva
