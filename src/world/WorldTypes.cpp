/*
 * Describes the world components to the engine's registry: each type gets a name, the fields that
 * can be set by name and the operations that can be called by name. The compiler checks the member
 * pointers but not the strings, so renaming a member breaks the build here, while a changed string
 * still compiles and no longer matches whatever uses the old one. State that components work out
 * for themselves, such as cached pointers and lookup lists, is left out in several places below.
 */
#include "world/WorldTypes.h"

#include "engine/core/Registry.h"
#include "world/Arcade.h"
#include "world/Corazon.h"
#include "world/EventoObjetos.h"
#include "world/Eventos.h"
#include "world/EventosTr.h"
#include "world/HistoriaNivel.h"
#include "world/Inventario.h"
#include "world/Lamparas.h"
#include "world/Luces.h"
#include "world/ObjetosManager.h"
#include "world/Puertas.h"
#include "world/Rotacion.h"
#include "world/SetMaterial.h"

namespace mireva {

// Operation names need to be distinct only within their type: "InvocarMireva" is added for
// Eventos, EventoObjetos and EventosTr, and a caller such as CallOperation gives the component
// name along with the operation.
void RegisterWorldTypes(engine::Registry& registry) {
    // The counts are fields, so a game can begin with some already set: with `corazones` at 53,
    // the next heart makes 54 and starts the ending. The helpers SetItems relies on, such as
    // SubtituloInicial and EnviarEventoFinal, are not registered as operations.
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
    // The position markers, `talismanes`, `tor` and the two templates may be replaced by
    // HistoriaNivel::Awake when the level supplies its own. `cFinal` is what Puertas checks before
    // an exit door may start the ending.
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
    // `luz`, `llave`, `pos`, `mireva` and `vhs` are the fields HistoriaNivel can overwrite from
    // the level. The operation "Eventos" shares its name with the component type registered above;
    // one is an operation name and the other a type name.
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
    // Two names differ from their targets on the master: `posAparicion` ends up in the `pos` of
    // EventoObjetos, and `aparicion` in its `mireva`. The plain `pos` here goes to the `pos` of
    // Eventos instead.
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
    // The order of `objetos` matters: its index selects the name sent to the object events, so
    // entry 1 must be the object meant for "MartilloMano".
    registry.Add<ObjetosManager>("ObjetosManager").Field("objetos", &ObjetosManager::objetos);
    // `abierta` sets only the flag; Preparar does not touch the animation controller to match it.
    // A door that begins with it true cannot start the ending, and "AbrirPuerta" does not open it
    // again. Whether the ending has started is private state and is not registered.
    registry.Add<Puertas>("Puertas")
        .Field("ac_puertaAbrir", &Puertas::ac_puertaAbrir)
        .Field("ac_puertaCerrada", &Puertas::ac_puertaCerrada)
        .Field("au_prCerrandose", &Puertas::au_prCerrandose)
        .Field("abierta", &Puertas::abierta)
        .Field("gm", &Puertas::gm)
        .Op("AbrirPuerta", &Puertas::AbrirPuerta)
        .Op("PuertaCerrada", &Puertas::PuertaCerrada)
        .Op("AbrirPuerta02", &Puertas::AbrirPuerta02)
        .Op("AbrirPuerta04", &Puertas::AbrirPuerta04)
        .Op("CerrarPuerta04", &Puertas::CerrarPuerta04)
        .Op("AbrirPuerta05", &Puertas::AbrirPuerta05)
        .Op("CerrarPuerta05", &Puertas::CerrarPuerta05)
        .Op("CerrarPuerta", &Puertas::CerrarPuerta)
        .Op("ReiniciarJuego", &Puertas::ReiniciarJuego)
        .Op("EnviarSonido", &Puertas::EnviarSonido)
        .Op("ATCPlayer", &Puertas::ATCPlayer);

    // Has its own `mireva`, `pos`, `evs` and `gm`, separate from the fields of the same names on
    // the types above; setting one does not set the others.
    registry.Add<EventosTr>("EventosTr")
        .Field("exp01", &EventosTr::exp01)
        .Field("exp02", &EventosTr::exp02)
        .Field("arc1", &EventosTr::arc1)
        .Field("arc2", &EventosTr::arc2)
        .Field("mireva", &EventosTr::mireva)
        .Field("pos", &EventosTr::pos)
        .Field("rayos", &EventosTr::rayos)
        .Field("colpas", &EventosTr::colpas)
        .Field("puerta4", &EventosTr::puerta4)
        .Field("puerta5", &EventosTr::puerta5)
        .Field("corazonesObj", &EventosTr::corazonesObj)
        .Field("corazonesUI", &EventosTr::corazonesUI)
        .Field("colPuertas", &EventosTr::colPuertas)
        .Field("evs", &EventosTr::evs)
        .Field("gm", &EventosTr::gm)
        .Op("InvocarMireva", &EventosTr::InvocarMireva)
        .Op("SetEventoTR", &EventosTr::SetEventoTR)
        .Op("InvocarMirevas", &EventosTr::InvocarMirevas)
        .Op("DetenerMusica", &EventosTr::DetenerMusica);
    // "ActivarArcades2" belongs to this type and "ActivarArcades" to Eventos, so a caller has to
    // pair each with the right component name.
    registry.Add<Arcade>("Arcade")
        .Field("gm", &Arcade::gm)
        .Field("poster", &Arcade::poster)
        .Field("arcades2", &Arcade::arcades2)
        .Op("ActivarArcades2", &Arcade::ActivarArcades2)
        .Op("CambiarMaterial", &Arcade::CambiarMaterial);
    // Fields only: this type offers no operation to call by name.
    registry.Add<Corazon>("Corazon")
        .Field("onTrigger", &Corazon::onTrigger)
        .Field("eliminada", &Corazon::eliminada)
        .Field("gm", &Corazon::gm);
    // `luzAtc` set to true beforehand makes EventoLuces skip its lookup, and `Focos` is not
    // registered, so the light list then stays as it is while the lamps are still switched.
    registry.Add<Luces>("Luces")
        .Field("gs", &Luces::gs)
        .Field("luzAtc", &Luces::luzAtc)
        .Op("EventoLuces", &Luces::EventoLuces)
        .Op("EventoLamparas", &Luces::EventoLamparas);
    // No fields: `Focos` is rebuilt from the tag on every EventoLamparas call. The two material
    // operations take a lamp's object name, so a single lamp can be switched without the rest.
    registry.Add<Lamparas>("Lamparas")
        .Op("EventoLamparas", &Lamparas::EventoLamparas)
        .Op("EncenderMaterial", &Lamparas::EncenderMaterial)
        .Op("ApagarMaterial", &Lamparas::ApagarMaterial);
    // The unlit material is not registered because Start reads it from the renderer; content
    // supplies only the replacement looks.
    registry.Add<SetMaterial>("SetMaterial")
        .Field("SetMat", &SetMaterial::SetMat)
        .Field("SetMat2", &SetMaterial::SetMat2)
        .Field("SetMat3", &SetMaterial::SetMat3)
        .Op("EncenderMaterial", &SetMaterial::EncenderMaterial)
        .Op("LedActivo", &SetMaterial::LedActivo)
        .Op("ApagarMaterial", &SetMaterial::ApagarMaterial);
    // `fijar` set to true lets the turning begin before the 3 s wait is over. `speed` is in
    // degrees per second: at 10, a frame of 0.02 s turns the prop by 0.2 degrees. `target` is left
    // out because Update assigns it anew whenever it turns.
    registry.Add<Rotacion>("Rotacion")
        .Field("fijar", &Rotacion::fijar)
        .Field("speed", &Rotacion::speed)
        .Field("gm", &Rotacion::gm);
}

}  // namespace mireva
