/*
 * Plays the scene of a trigger zone when the player enters it. OnTriggerEnter passes the zone's
 * name to Fila, which reads the story state on the "Master" object, tests the row's conditions,
 * raises the row's flag and runs its steps. Those steps act on the zone's own references and,
 * through gm, on the EventoObjetos and Eventos components and on Comandos. Longer scenes are split
 * into routines that run side by side, so their order rests on the seconds given to each.
 */
#include "world/EventosTr.h"

#include "engine/core/Engine.h"
#include "shell/DelayedCommands.h"
#include "world/EventoObjetos.h"
#include "world/Eventos.h"
#include "world/Inventario.h"
#include "world/Puertas.h"

namespace mireva {

namespace {
// Set by the events VHS2 and VHS4 in EventoObjetos.
constexpr int kBanderaCinta2 = 3;
constexpr int kBanderaCinta4 = 5;
constexpr float kSegundosRegreso = 7.0f;
constexpr float kSegundosEscFinal = 13.0f;

// The story state of the moment, read on the object tagged "Master".
struct Estado {
    const EventoObjetos* objetos = nullptr;
    const Eventos* director = nullptr;
    // Without the component every flag reads as clear.
    bool Bandera(int index) const { return objetos && objetos->Bandera(index); }
};
}  // namespace

void EventosTr::Awake() {
    // A zone in the level cannot point at the game master in the launch scene: it takes it by tag.
    if (!gm) TomarMaster(*this, gm);
}

void EventosTr::OnTriggerEnter(engine::GameObject& other) {
    if (other.Tag() != "Player") return;
    const std::string& nombre = gameObject().Name();
    bool jugada = Fila(nombre);
    engine().GetTrace().Emit("zone", {{"name", nombre}, {"action", jugada ? "entered" : "ignored"}});
}

// The && in a row fixes the order: story conditions first, then Armar, then the scene. A visit
// that comes too early therefore leaves the flag clear, and the zone can still play later. The
// comma expression turns a void call into true, the value that OnTriggerEnter traces as "entered".
bool EventosTr::Fila(const std::string& nombre) {
    Estado estado;
    if (engine::GameObject* master = FindWithTag("Master")) {
        estado.objetos = Need<EventoObjetos>(master);
        estado.director = Need<Eventos>(master);
    }
    // The red button and an apparition both set flag 11 on the master, so whichever of ETR2, ETR3
    // and the button comes first closes the two zones.
    const bool aparicionLibre = estado.Bandera(kBanderaCinta4) && !estado.Bandera(EventoObjetos::kBotonRojo);
    if (nombre == "ETR1") return estado.Bandera(kBanderaCinta2) && Armar(0) && (Arcade(), true);
    if (nombre == "ETR2") return aparicionLibre && Armar(1) && (Aparicion(), true);
    if (nombre == "ETR3") return aparicionLibre && Armar(2) && (Aparicion(), true);
    // Her defeat clears mireva_viva at once but escFinal follows 7 seconds later, so entering in
    // between does nothing.
    if (nombre == "ETR4")
        return estado.director && !estado.director->mireva_viva && estado.director->escFinal && Armar(3) &&
               (Regreso(), true);
    // No story condition: the first entry plays it, even when no "Master" is found.
    if (nombre == "ETR5") return Armar(4) && (CierrePuertas(), true);
    return false;
}

// ---------------------------------------------------------------- the rows

void EventosTr::Arcade() {
    Mostrar(exp01, "exp01");
    Mostrar(exp02, "exp02");
    // The machines carry their own EventoObjetos; one that is missing does not hold back the
    // other.
    if (auto* maquina = Need<EventoObjetos>(arc1.get())) maquina->Eventos("Arcade_Move1");
    if (auto* maquina = Need<EventoObjetos>(arc2.get())) maquina->Eventos("Arcade_Move2");
    Comandos::EliminarOBJ(*this, 0, {exp01, exp02}, 2.0f);
    EnviarSonido(0);
    DetenerMusica(0.0f);
    EnviarMusica(1, 3.0f);
}

void EventosTr::Aparicion() {
    InvocarMireva();
    SetEventoTR(0);
    EnviarSonido(4);
}

void EventosTr::Regreso() {
    Comandos::ATCMenu(*this, Comandos::MenuPor::Etiqueta, false, 0);
    InvocarMireva();
    Mostrar(colpas, "colpas");
    EnviarSonido(3);
    // The rest begins 7 seconds after the entry: the doors open at 10 (7 + 3), the hearts and
    // arcade machines come at 20 (7 + 13).
    StartRoutine(Mireva_Evento(kSegundosRegreso));
}

void EventosTr::CierrePuertas() {
    Mostrar(colPuertas, "colPuertas");
    StartRoutine(CerrarPuertas(0.0f));
    StartRoutine(EliminarArcades(3.0f));
}

// ---------------------------------------------------------------- Mireva's return

engine::Routine EventosTr::Mireva_Evento(float seg) {
    co_await Wait(seg);
    Comandos::Fade(*this, Destino::Referencia(gm), true, 0.0f, 0.0f);
    Comandos::ATCPlayer(*this, Destino::Referencia(gm), false, 0.0f);
    Comandos::EnviarSubtitulo(*this, Destino::Referencia(gm), 10, 3.0f);
    StartRoutine(AbrirPuertas(3.0f));
    Comandos::ATCPlayer(*this, Destino::Referencia(gm), true, 21.0f);
    Comandos::Fade(*this, Destino::Referencia(gm), false, 20.0f, 1.0f);
    StartRoutine(IniciarEscFinal());
    EnviarSonido(15);
    // The old body goes before InvocarMirevas creates the next, so the lookup by tag cannot pick
    // the new one.
    if (engine::GameObject* conejo = FindWithTag("Conejo")) engine().Remove(conejo);
    // A missing rayos is reported but does not stop the scene.
    if (rayos) engine().Remove(rayos.get());
    else Fault("nothing to remove as the return begins (rayos)");
    InvocarMirevas();
    EnviarMusica(4, 21.0f);
}

engine::Routine EventosTr::IniciarEscFinal() {
    co_await Wait(kSegundosEscFinal);
    if (auto* director = Need<Eventos>(gm.get())) {
        director->InvocarCorazones();
        // Needs the escObj that the director looks up in ObtenerEscObj.
        director->ActivarArcades();
    }
    // Outside the test above, so showing the display is tried even when there is no director.
    MostrarContador();
    if (engine::GameObject* figura = FindWithTag("Ghost")) engine().Remove(figura);
}

engine::Routine EventosTr::AbrirPuertas(float seg) {
    co_await Wait(seg);
    // Each door is resolved on its own, so a fault on one still lets the other move.
    if (auto* puerta = Puerta(puerta4, "puerta4")) puerta->AbrirPuerta04();
    if (auto* puerta = Puerta(puerta5, "puerta5")) puerta->AbrirPuerta05();
}

engine::Routine EventosTr::CerrarPuertas(float seg) {
    co_await Wait(seg);
    if (auto* puerta = Puerta(puerta4, "puerta4")) puerta->CerrarPuerta04();
    if (auto* puerta = Puerta(puerta5, "puerta5")) puerta->CerrarPuerta05();
}

engine::Routine EventosTr::EliminarArcades(float seg) {
    co_await Wait(seg);
    if (engine::GameObject* arcades = FindWithTag("Arcades")) engine().Remove(arcades);
}

// ---------------------------------------------------------------- operations

void EventosTr::InvocarMireva() {
    if (!pos) return Fault("no marker to create the apparition at (pos)");
    engine().Instantiate(mireva, pos->transform.Position(), pos->transform.Rotation(), "Mireva");
}

void EventosTr::SetEventoTR(int opc) {
    if (opc != 0) return;
    if (auto* objetos = Need<EventoObjetos>(gm.get())) objetos->EventosTR(0);
}

void EventosTr::InvocarMirevas() {
    // Uses the director's template and marker, unlike InvocarMireva, which uses the zone's own.
    if (auto* director = Need<Eventos>(gm.get())) director->InvocarMirevas();
}

void EventosTr::EnviarMusica(int opc, float seg) { Comandos::EnviarMusica(*this, Destino::Referencia(gm), opc, seg); }
void EventosTr::DetenerMusica(float seg) { Comandos::DetenerMusica(*this, Destino::Referencia(gm), seg); }
void EventosTr::EnviarSonido(int opc) { Comandos::EnviarSonido(*this, Destino::Referencia(gm), opc, 0.0f); }

// ---------------------------------------------------------------- helpers

// The heart display lives with the interface in the launch scene, which a zone
// in the level cannot point at: without its own `corazonesUI` the zone shows
// the inventory's heart display.
void EventosTr::MostrarContador() {
    if (corazonesUI) return Mostrar(corazonesUI, "corazonesUI");
    auto* inventario = Need<Inventario>(gm.get());
    if (inventario) Mostrar(inventario->corazonesObj, "corazonesUI, or the inventory's corazonesObj");
}

bool EventosTr::Armar(int index) {
    // An index past the end counts as refused, so the row does not play.
    if (evs.size() <= size_t(index)) {
        Fault("flag " + std::to_string(index) + " lies beyond evs");
        return false;
    }
    if (evs[size_t(index)]) return false;
    evs[size_t(index)] = true;
    return true;
}

void EventosTr::Mostrar(const engine::ObjectRef& obj, const char* campo) {
    if (obj) obj->SetActive(true);
    else Fault(std::string("no object to show (") + campo + ")");
}

Puertas* EventosTr::Puerta(const engine::ObjectRef& puerta, const char* campo) {
    if (!puerta) {
        Fault(std::string("no door (") + campo + ")");
        return nullptr;
    }
    return Need<Puertas>(puerta.get());
}

}  // namespace mireva
