#include "world/WorldTypes.h"

#include "engine/core/Registry.h"
#include "world/EventoObjetos.h"
#include "world/Eventos.h"
#include "world/HistoriaNivel.h"
#include "world/Inventario.h"
#include "world/ObjetosManager.h"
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
        .Field("pos2", &Eventos::pos2)
        .Field("talismanes", &Eventos::talismanes)
        .Field("mireva", &Eventos::mireva)
        .Field("pos", &Eventos::pos)
        .Field("pos3", &Eventos::pos3)
        .Field("pos4", &Eventos::pos4)
        .Field("pos5", &Eventos::pos5)
        .Field("mireva1Pos", &Eventos::mireva1Pos)
        .Field("mireva2Pos", &Eventos::mireva2Pos)
        .Field("player", &Eventos::player)
        .Field("FPSobj", &Eventos::FPSobj)
        .Field("talismanesPref", &Eventos::talismanesPref)
        .Field("tor", &Eventos::tor)
        .Field("corazonesPref", &Eventos::corazonesPref)
        .Field("ui", &Eventos::ui)
        .Field("mireva_vidas", &Eventos::mireva_vidas)
        .Field("pl_vidas", &Eventos::pl_vidas)
        .Field("muertesAD", &Eventos::muertesAD)
        .Field("mireva_viva", &Eventos::mireva_viva)
        .Field("escFinal", &Eventos::escFinal)
        .Field("cFinal", &Eventos::cFinal)
        .Op("EventoMuerte", &Eventos::EventoMuerte)
        .Op("MuertesMireva", &Eventos::MuertesMireva)
        .Op("ActivarPlayer", &Eventos::ActivarPlayer)
        .Op("ObtenerEscObj", &Eventos::ObtenerEscObj)
        .Op("Transportar", &Eventos::Transportar)
        .Op("ActivarTalismanes", &Eventos::ActivarTalismanes)
        .Op("InvocarMireva", &Eventos::InvocarMireva)
        .Op("InvocarMirevas", &Eventos::InvocarMirevas)
        .Op("InvocarTalismanes", &Eventos::InvocarTalismanes)
        .Op("InvocarCorazones", &Eventos::InvocarCorazones)
        .Op("ActivarArcades", &Eventos::ActivarArcades)
        .Op("TerminarJuego", &Eventos::TerminarJuego)
        .Op("ResetCamaraRot", &Eventos::ResetCamaraRot)
        .Op("AnunciosNOR", &Eventos::AnunciosNOR)
        .Op("DetenerMusica", &Eventos::DetenerMusica)
        .Op("EnviarInventario", &Eventos::EnviarInventario);
    registry.Add<EventoObjetos>("EventoObjetos")
        .Field("evs", &EventoObjetos::evs)
        .Field("gm", &EventoObjetos::gm)
        .Field("luz", &EventoObjetos::luz)
        .Field("llave", &EventoObjetos::llave)
        .Field("pos", &EventoObjetos::pos)
        .Field("mireva", &EventoObjetos::mireva)
        .Field("vhsImg", &EventoObjetos::vhsImg)
        .Field("num1", &EventoObjetos::num1)
        .Field("num2", &EventoObjetos::num2)
        .Field("vhs", &EventoObjetos::vhs)
        .Op("Eventos", &EventoObjetos::Eventos)
        .Op("InvocarMireva", &EventoObjetos::InvocarMireva)
        .Op("BotonEvento", &EventoObjetos::BotonEvento)
        .Op("EventosTR", &EventoObjetos::EventosTR)
        .Op("DestruirTalisman", &EventoObjetos::DestruirTalisman)
        .Op("EnviarInventario", &EventoObjetos::EnviarInventario)
        .Op("AnunciosNOR", &EventoObjetos::AnunciosNOR)
        .Op("SetLuces", &EventoObjetos::SetLuces)
        .Op("EnviarSonido", &EventoObjetos::EnviarSonido);
    registry.Add<HistoriaNivel>("HistoriaNivel")
        .Field("luz", &HistoriaNivel::luz)
        .Field("llave", &HistoriaNivel::llave)
        .Field("posAparicion", &HistoriaNivel::posAparicion)
        .Field("vhs", &HistoriaNivel::vhs)
        .Field("aparicion", &HistoriaNivel::aparicion)
        .Field("pos", &HistoriaNivel::pos)
        .Field("pos1", &HistoriaNivel::pos1)
        .Field("pos2", &HistoriaNivel::pos2)
        .Field("pos3", &HistoriaNivel::pos3)
        .Field("pos4", &HistoriaNivel::pos4)
        .Field("pos5", &HistoriaNivel::pos5)
        .Field("mireva1Pos", &HistoriaNivel::mireva1Pos)
        .Field("mireva2Pos", &HistoriaNivel::mireva2Pos)
        .Field("talismanes", &HistoriaNivel::talismanes)
        .Field("tor", &HistoriaNivel::tor)
        .Field("talismanesPref", &HistoriaNivel::talismanesPref)
        .Field("corazonesPref", &HistoriaNivel::corazonesPref);
    registry.Add<ObjetosManager>("ObjetosManager").Field("objetos", &ObjetosManager::objetos);
    registry.Add<Puertas>("Puertas")
        .Field("abierta", &Puertas::abierta)
        .Op("AbrirPuerta", &Puertas::AbrirPuerta)
        .Op("PuertaCerrada", &Puertas::PuertaCerrada)
        .Op("AbrirPuerta02", &Puertas::AbrirPuerta02);
}

}  // namespace mireva
