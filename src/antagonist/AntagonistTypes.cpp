/*
 * Ties the names used in content to the antagonist's C++ classes: each Add names a component type,
 * each Field a data member and each Op a method. The strings are separate from the C++
 * identifiers, so renaming a member leaves its key as it was, while changing a string breaks the
 * content that uses it. Odd spellings in the strings therefore have to stay in step with the
 * content.
 */
#include "antagonist/AntagonistTypes.h"

#include "antagonist/AlcanceConejo.h"
#include "antagonist/ConejoPatrol.h"
#include "antagonist/InvocarAlPasar.h"
#include "antagonist/Mina.h"
#include "antagonist/Mireva_Ghost.h"
#include "antagonist/Mireva_Ghost2.h"
#include "antagonist/Nino.h"
#include "antagonist/RaycastRadio.h"
#include "antagonist/SpawnObj.h"
#include "antagonist/SugarCol.h"
#include "engine/core/Registry.h"

namespace mireva {

void RegisterAntagonistTypes(engine::Registry& registry) {
    // The key "rutaSig" sets the member rutaInicial, the one key here that differs from its
    // member's name. OnTriggerEnter and OnTriggerExit are not listed as operations, and
    // AlcanceConejo calls them directly in C++.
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
    // onTrigger can be reached in two ways, as a field and through the operation SetOnTrigger.
    registry.Add<RaycastRadio>("RaycastRadio")
        .Field("distanciaMax", &RaycastRadio::distanciaMax)
        .Field("hitLayer", &RaycastRadio::hitLayer)
        .Field("onTrigger", &RaycastRadio::onTrigger)
        .Op("SetOnTrigger", &RaycastRadio::SetOnTrigger);
    // Has nothing to set, since it finds its ConejoPatrol by walking up its parents.
    registry.Add<AlcanceConejo>("AlcanceConejo");
    registry.Add<Mireva_Ghost>("Mireva_Ghost").Op("EliminarOBJ", &Mireva_Ghost::EliminarOBJ);
    registry.Add<Mireva_Ghost2>("Mireva_Ghost2")
        .Field("gm", &Mireva_Ghost2::gm)
        .Field("FPSobj", &Mireva_Ghost2::FPSobj)
        .Field("puerta01", &Mireva_Ghost2::puerta01)
        .Op("ActivarTalismanes", &Mireva_Ghost2::ActivarTalismanes)
        .Op("DestruirOBj", &Mireva_Ghost2::DestruirOBj)
        .Op("Desvancer", &Mireva_Ghost2::Desvancer)
        .Op("ResetCamaraRot", &Mireva_Ghost2::ResetCamaraRot);
    registry.Add<Mina>("Mina").Field("pe", &Mina::pe).Field("explosion", &Mina::explosion);
    // The children and positions are separate numbered fields and not a list, so a fourth one
    // would need a new member and its own line here.
    registry.Add<SpawnObj>("SpawnObj")
        .Field("nino", &SpawnObj::nino)
        .Field("nino2", &SpawnObj::nino2)
        .Field("nino3", &SpawnObj::nino3)
        .Field("pos1", &SpawnObj::pos1)
        .Field("pos2", &SpawnObj::pos2)
        .Field("pos3", &SpawnObj::pos3)
        .Field("pp1", &SpawnObj::pp1)
        .Field("ppM", &SpawnObj::ppM)
        .Field("sugarPref", &SpawnObj::sugarPref)
        .Field("esMuerte", &SpawnObj::esMuerte)
        .Op("Invocar", &SpawnObj::Invocar);
    registry.Add<InvocarAlPasar>("InvocarAlPasar")
        .Field("spawner", &InvocarAlPasar::spawner)
        .Field("opc", &InvocarAlPasar::opc)
        .Field("usado", &InvocarAlPasar::usado);
    // This type and the next expose no fields or operations, but they still have to be added for
    // content to name them.
    registry.Add<Nino>("Nino");
    registry.Add<SugarCol>("SugarCol");
}

}  // namespace mireva
