#include "antagonist/AntagonistTypes.h"

#include "antagonist/AlcanceConejo.h"
#include "antagonist/ConejoPatrol.h"
#include "antagonist/Mina.h"
#include "antagonist/RaycastRadio.h"
#include "engine/core/Registry.h"

namespace mireva {

void RegisterAntagonistTypes(engine::Registry& registry) {
    registry.Add<ConejoPatrol>("ConejoPatrol")
        .Field("conejo_risa", &ConejoPatrol::conejo_risa)
        .Field("rutaSig", &ConejoPatrol::rutaInicial)
        .Field("playerSeg", &ConejoPatrol::playerSeg)
        .Field("contacto", &ConejoPatrol::contacto)
        .Field("primerContacto", &ConejoPatrol::primerContacto)
        .Field("inmovil", &ConejoPatrol::inmovil)
        .Field("playervivo", &ConejoPatrol::playervivo)
        .Field("atacando", &ConejoPatrol::atacando)
        .Field("patrol", &ConejoPatrol::patrol)
        .Field("idle", &ConejoPatrol::idle)
        .Field("iniciarPatr", &ConejoPatrol::iniciarPatr)
        .Field("reTurn", &ConejoPatrol::reTurn)
        .Field("mirar", &ConejoPatrol::mirar)
        .Field("revisar", &ConejoPatrol::revisar)
        .Field("muerto", &ConejoPatrol::muerto)
        .Field("ataque", &ConejoPatrol::ataque)
        .Field("inmune", &ConejoPatrol::inmune)
        .Field("onTrigger", &ConejoPatrol::onTrigger)
        .Field("nombreSP", &ConejoPatrol::nombreSP)
        .Field("RaycastOBJ", &ConejoPatrol::RaycastOBJ)
        .Field("hips", &ConejoPatrol::hips)
        .Op("Perseguir", &ConejoPatrol::Perseguir)
        .Op("Revisar", &ConejoPatrol::Revisar)
        .Op("ATCPatrol", &ConejoPatrol::ATCPatrol)
        .Op("Inmovil", &ConejoPatrol::Inmovil)
        .Op("Muerte", &ConejoPatrol::Muerte)
        .Op("TakeDamage", &ConejoPatrol::TakeDamage);
    registry.Add<RaycastRadio>("RaycastRadio")
        .Field("distanciaMax", &RaycastRadio::distanciaMax)
        .Field("hitLayer", &RaycastRadio::hitLayer)
        .Field("onTrigger", &RaycastRadio::onTrigger)
        .Op("SetOnTrigger", &RaycastRadio::SetOnTrigger);
    registry.Add<AlcanceConejo>("AlcanceConejo");
    registry.Add<Mina>("Mina").Field("pe", &Mina::pe).Field("explosion", &Mina::explosion);
}

}  // namespace mireva
