#include "world/Puertas.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace mireva {

void Puertas::AbrirPuerta() { engine().GetTrace().Emit("door", {{"name", gameObject().Name()}, {"action", "open"}}); }

void Puertas::PuertaCerrada() {
    engine().GetTrace().Emit("door", {{"name", gameObject().Name()}, {"action", "locked"}});
}

void Puertas::AbrirPuerta02() {
    abierta = true;
    if (auto* animador = gameObject().GetComponent<engine::Animator>()) animador->SetBool("Abrir", true);
    AbrirPuerta();
}

}  // namespace mireva
