/*
 * Puts the player into play as a chain of steps, where the first one that lacks its object ends
 * the chain and leaves the earlier steps done.
 */
#include "shell/Master.h"

#include "engine/core/Engine.h"
#include "shell/Menu_Game.h"

namespace mireva {

namespace {
// The object a field names, or null after a content fault naming the field.
engine::GameObject* Campo(const engine::Component& owner, const engine::ObjectRef& ref, const char* field) {
    engine::GameObject* object = ref.get();
    if (!object) owner.Fault(std::string("`") + field + "` is not set");
    return object;
}
}  // namespace

// `opc` reaches only the interface: with false the pause menu, the body and the flashlight are
// still switched on.
void Master::IniciarJuego(bool opc) {
    engine::GameObject* interfaz = Campo(*this, ui, "ui");
    if (!interfaz) return;
    interfaz->SetActive(opc);
    auto* pause = FindComponentByName<Menu_Game>("MenuController");
    if (!pause) return;
    pause->SetActMenu(true);
    engine::GameObject* body = Campo(*this, player, "player");
    if (!body) return;
    body->SetActive(true);
    engine::GameObject* flashlight = Campo(*this, linteraObj, "linteraObj");
    if (!flashlight) return;
    flashlight->SetActive(true);
    engine::GameObject* floor = Campo(*this, pisoPer, "pisoPer");
    if (!floor) return;
    // The floor goes last, so a start that stopped earlier still has it.
    engine().Remove(floor);
}

}  // namespace mireva
