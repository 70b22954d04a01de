#include "world/WorldTypes.h"

#include "engine/core/Registry.h"
#include "world/EventoObjetos.h"
#include "world/Eventos.h"
#include "world/Inventario.h"
#include "world/Puertas.h"

namespace mireva {

void RegisterWorldTypes(engine::Registry& registry) {
    registry.Add<Inventario>("Inventario")
        .Field("vhs", &Inventario::vhs)
        .Field("talismanes", &Inventario::talismanes)
        .Field("corazones", &Inventario::corazones)
        .Field("llave", &Inventario::llave)
        .Field("gm", &Inventario::gm)
        .Field("corazonesObj", &Inventario::corazonesObj)
        .Field("talismanBtn", &Inventario::talismanBtn)
        .Op("SetItems", &Inventario::SetItems)
        .Op("RestarTalismanes", &Inventario::RestarTalismanes)
        .Op("ResetearTalismanes", &Inventario::ResetearTalismanes)
        .Op("ResetearCorazones", &Inventario::ResetearCorazones);
    registry.Add<Eventos>("Eventos")
        .Field("gm", &Eventos::gm)
        .Field("pos1", &Eventos::pos1)
        .Field("mireva", &Eventos::mireva)
        .Field("pos", &Eventos::pos)
        .Field("player", &Eventos::player)
        .Field("FPSobj", &Eventos::FPSobj)
        .Field("mireva_vidas", &Eventos::mireva_vidas)
        .Field("mireva_viva", &Eventos::mireva_viva)
        .Op("EventoMuerte", &Eventos::EventoMuerte)
        .Op("MuertesMireva", &Eventos::MuertesMireva);
    registry.Add<EventoObjetos>("EventoObjetos")
        .Op("Eventos", &EventoObjetos::Eventos)
        .Op("DestruirTalisman", &EventoObjetos::DestruirTalisman);
    registry.Add<Puertas>("Puertas").Op("AbrirPuerta", &Puertas::AbrirPuerta).Op("PuertaCerrada", &Puertas::PuertaCerrada);
}

}  // namespace mireva
