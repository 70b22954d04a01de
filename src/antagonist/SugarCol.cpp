#include "antagonist/SugarCol.h"

#include "antagonist/ConejoPatrol.h"
#include "engine/core/Engine.h"
#include "world/EventoObjetos.h"

namespace mireva {

void SugarCol::OnTriggerEnter(engine::GameObject& other) {
    // Looked up without a fault: with no Mireva there is no chase to react to.
    engine::GameObject* mireva = engine().FindWithTag("Conejo");
    auto* patrol = mireva ? mireva->GetComponent<ConejoPatrol>() : nullptr;
    if (!patrol) return;
    playerSeg = patrol->playerSeg;
    playervivo = patrol->playervivo;
    if (other.Tag() != "Casillero" || !playerSeg || !playervivo || gameObject().Name() != "SugarCol") return;
    std::string nombre = other.Name();
    auto* eventos = FindComponentByName<EventoObjetos>(nombre);
    if (!eventos) return;
    eventos->Eventos(nombre);
    engine().GetTrace().Emit("knock", {{"name", nombre}});
    engine().Log("col");
}

}  // namespace mireva
