/*
 * Switches a hand object at once, then lets a routine send its fixed name to that object's
 * EventoObjetos 0.1 s later.
 */
#include "world/ObjetosManager.h"

#include <array>

#include "engine/core/Engine.h"
#include "world/EventoObjetos.h"

namespace mireva {

namespace {
constexpr std::array<const char*, 3> kNombresMano{"HCMano", "MartilloMano", "SprayMano"};
}

void ObjetosManager::ATCObjeto(int opc, bool valor) {
    if (opc < 0 || opc >= int(objetos.size()) || !objetos[size_t(opc)])
        return Fault("no hand object " + std::to_string(opc) + " (objetos)");
    objetos[size_t(opc)]->SetActive(valor);
    StartRoutine(ReproducirAccion(opc));
}

engine::Routine ObjetosManager::ReproducirAccion(int opc) {
    co_await Wait(0.1);
    // Resolved again after the wait, as the list or the object may have changed meanwhile.
    engine::GameObject* objeto = opc >= 0 && opc < int(objetos.size()) ? objetos[size_t(opc)].get() : nullptr;
    if (!objeto) co_return;
    // Just hidden, the hand object is not found among the active ones: nothing more.
    engine::GameObject* activo = engine().FindByName(objeto->Name());
    // `objetos` may be longer than the name table: entry 3 can be shown, but has no name to send.
    if (!activo || opc >= int(kNombresMano.size())) co_return;
    if (auto* eventos = Need<EventoObjetos>(activo)) eventos->Eventos(kNombresMano[size_t(opc)]);
}

}  // namespace mireva
