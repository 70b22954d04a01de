/*
 * Runs the story from the game master: deaths, hits, places, creations and the ending.
 * EventoMuerte starts a timed recovery that rebuilds the phase chosen by escFinal: old objects are
 * removed, the player is moved to that phase's marker and new ones are created from templates.
 * MuertesMireva counts mireva_vidas down; at zero it clears mireva_viva at once and sets escFinal
 * later through ActivarFinal. Delays are routines, so the calls that start them do not wait for
 * them. ObtenerEscObj has to have finished its wait before ActivarArcades can work.
 */
#include "world/Eventos.h"

#include "engine/core/CallOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/Pawn.h"
#include "engine/fps/FirstPersonController.h"
#include "shell/DelayedCommands.h"
#include "world/Historia.h"
#include "world/Inventario.h"

namespace mireva {

namespace {
constexpr int kSegundosRecuperacion = 11;
constexpr int kVidasMireva = 3;
constexpr int kMuertesPorAnuncio = 2;
constexpr int kSegundosAnuncioMuerte = 15;
constexpr int kSonidoDerrota = 12;
constexpr int kSonidoFinal = 15;
constexpr int kSubtituloLibre = 13;
// More than the objects of one tag QuitarTodos finds at once (a set of talismans and its holder).
constexpr size_t kQuitadosALaVez = 16;

// Puts the body at `point`: through its first-person controller when it has one,
// so the character capsule moves with it.
void Colocar(engine::GameObject& cuerpo, const glm::vec3& point) {
    for (const auto& component : cuerpo.Components())
        if (auto* pawn = dynamic_cast<engine::Pawn*>(component.get())) return pawn->TeleportTo(point);
    cuerpo.transform.SetPosition(point);
}

// Activates the inactive objects above `marker` (its section), so the player put
// there is in the part of the building that plays.
void ActivarSeccion(engine::GameObject& marker) {
    // The walk begins at the parent, so the marker's own active state stays as it is.
    for (engine::GameObject* arriba = marker.Parent(); arriba; arriba = arriba->Parent())
        if (!arriba->ActiveSelf()) arriba->SetActive(true);
}
}  // namespace

// Clearing a vector keeps its storage, so the list need not grow until a tag yields more than 16
// objects.
void Eventos::Awake() { encontrados_.reserve(kQuitadosALaVez); }

// ---------------------------------------------------------------- deaths

void Eventos::EventoMuerte() {
    // Hits already landed are lost with a death: with 1 left, the count goes back to 3.
    Historia::Cambiar(*this, mireva_vidas, kVidasMireva, "mireva_vidas");
    Comandos::Fade(*this, Destino::Referencia(gm), true, 0.0f, 9.0f);
    StartRoutine(RetrasoEventosMuerte(kSegundosRecuperacion));
    Historia::Cambiar(*this, muertesAD, muertesAD + 1, "muertesAD");
    // The first death raises muertesAD from 0 to 1 and returns; the second makes it 2, resets it
    // to 0 and requests an advert, so one is requested at every second death.
    if (muertesAD != kMuertesPorAnuncio) return;
    Historia::Cambiar(*this, muertesAD, 0, "muertesAD");
    AnunciosNOR(kSegundosAnuncioMuerte);
}

engine::Routine Eventos::RetrasoEventosMuerte(int seg) {
    co_await Wait(seg);
    engine().GetTrace().Emit("recovery", {{"phase", escFinal ? "hearts" : "talismans"}});
    // escFinal is read after the 11 seconds, so a final phase that begins during the wait is the
    // one restored.
    if (escFinal) RecuperarFaseCorazones();
    else RecuperarFaseTalismanes();
    if (auto* controlador = Need<engine::FirstPersonController>(FPSobj.get())) controlador->mouseReset();
    ResetCamaraRot();
    Llamar("CamHolder", "CamHolder", "ResetearCamara");
    Comandos::Fade(*this, Destino::Referencia(gm), false, 4.0f, 2.0f);
    Comandos::ATCPlayer(*this, Destino::Referencia(gm), true, 4.0f);
}

void Eventos::RecuperarFaseCorazones() {
    if (auto* inventario = Need<Inventario>(gm.get())) inventario->ResetearCorazones();
    if (engine::GameObject* corazones = engine().FindWithTag("Corazones")) engine().Remove(corazones);
    Transportar(1);
    QuitarTodos("Conejo");
    // Created after the sweep of "Conejo", which would otherwise take a new body carrying that
    // tag.
    InvocarMirevas();
    // The hearts follow 3 seconds later, 14 after the death (11 + 3).
    StartRoutine(RetrasoCorazones(3.0f));
}

void Eventos::RecuperarFaseTalismanes() {
    if (auto* inventario = Need<Inventario>(gm.get())) inventario->ResetearTalismanes();
    Transportar(0);
    if (engine::GameObject* conejo = engine().FindWithTag("Conejo")) engine().Remove(conejo);
    // Both tags are swept before InvocarTalismanes, so what is left of the old set does not mix
    // with the new one.
    QuitarTodos("Talisman");
    QuitarTodos("Talismanes");
    InvocarMireva();
    InvocarTalismanes();
}

void Eventos::QuitarTodos(const char* tag) {
    encontrados_.clear();
    // The list is complete before the first removal, so removing does not disturb the search. It
    // is one shared member: nothing that runs within the loop may call QuitarTodos.
    engine().FindAllWithTag(tag, encontrados_);
    for (engine::GameObject* object : encontrados_) engine().Remove(object);
}

// ---------------------------------------------------------------- hits

void Eventos::MuertesMireva() {
    engine::GameObject* conejo = FindWithTag("Conejo");
    if (!conejo || !engine::NeedByName(*this, *conejo, "ConejoPatrol")) return;
    Historia::Cambiar(*this, mireva_vidas, mireva_vidas - 1, "mireva_vidas");
    // From 3, two hits leave 2 and 1 and call Inmovil; the third reaches 0 and calls Muerte. A
    // further hit gives -1, which matches neither branch, so that hit does not repeat the defeat.
    if (mireva_vidas >= 1) {
        engine::CallOperation(*this, *conejo, "ConejoPatrol", "Inmovil");
    } else if (mireva_vidas == 0) {
        engine::CallOperation(*this, *conejo, "ConejoPatrol", "Muerte");
        Historia::Cambiar(*this, mireva_viva, false, "mireva_viva");
        // mireva_viva is already false here, while escFinal turns true 7 seconds later. Zone ETR4
        // tests both, so it does not play in between.
        StartRoutine(ActivarFinal());
        Comandos::EnviarSonido(*this, Destino::Referencia(gm), kSonidoDerrota, 0.0f);
        DetenerMusica(3.0f);
    }
}

engine::Routine Eventos::ActivarFinal() {
    co_await Wait(7.0);
    Historia::Cambiar(*this, escFinal, true, "escFinal");
}

// ---------------------------------------------------------------- arrival and the arcade

void Eventos::ActivarPlayer() {
    if (!player) return Fault("no player body (player)");
    player->SetActive(true);
    Comandos::ATCPlayer(*this, Destino::Referencia(gm), true, 1.0f);
    if (!ui) return Fault("no in-game interface (ui)");
    ui->SetActive(true);
}

void Eventos::ObtenerEscObj() { StartRoutine(RetrasoEscObj(3.0f)); }

engine::Routine Eventos::RetrasoEscObj(float seg) {
    co_await Wait(seg);
    // Until this runs escObj may be empty, and ActivarArcades then faults.
    escObj = FindWithTag("ESArc");
}

void Eventos::ActivarArcades() {
    if (!escObj) return Fault("no arcade object yet (escObj)");
    engine::CallOperation(*this, *escObj.get(), "Arcade", "ActivarArcades2");
}

// ---------------------------------------------------------------- places and creations

void Eventos::Transportar(int opc) {
    engine::GameObject* cuerpo = player.get();
    if (!cuerpo) return Fault("no player body (player)");
    // 0 is the marker used before her defeat, 1 the one of the heart phase. With another value the
    // body stays where it is and just has its state reset.
    const engine::ObjectRef* marcador = opc == 0 ? &pos1 : opc == 1 ? &pos5 : nullptr;
    if (marcador) {
        engine::GameObject* destino = marcador->get();
        if (!destino) return Fault(opc == 0 ? "no marker to put the player at (pos1)" : "no marker to put the player at (pos5)");
        // Done first, so the body does not arrive in a section that is still inactive.
        ActivarSeccion(*destino);
        Colocar(*cuerpo, destino->transform.Position());
        engine().GetTrace().Emit("player_moved", {{"marker", destino->Name()}});
    }
    engine::CallOperation(*this, *cuerpo, "Player", "ResetearEstado");
}

void Eventos::ActivarTalismanes() {
    if (!talismanes) return Fault("no first set of talismans (talismanes)");
    talismanes->SetActive(true);
    if (!tor) return Fault("no object to remove when the talismans show (tor)");
    engine().Remove(tor.get());
}

void Eventos::InvocarMireva() { Invocar(mireva, pos, "pos", "Mireva"); }
// Same template as InvocarMireva, at the marker of the heart phase.
void Eventos::InvocarMirevas() { Invocar(mireva, mireva1Pos, "mireva1Pos", "Mireva"); }
void Eventos::InvocarTalismanes() { Invocar(talismanesPref, pos3, "pos3", "TalismanesOBJ"); }
void Eventos::InvocarCorazones() { Invocar(corazonesPref, pos4, "pos4", "CorazonesOBJ"); }

void Eventos::Invocar(const engine::TemplateRef& templ, const engine::ObjectRef& marker, const char* markerName,
                      const char* name) {
    engine::GameObject* lugar = marker.get();
    if (!lugar) return Fault(std::string("no marker to create ") + name + " at (" + markerName + ")");
    engine().Instantiate(templ, lugar->transform.Position(), lugar->transform.Rotation(), name);
}

engine::Routine Eventos::RetrasoCorazones(float seg) {
    co_await Wait(seg);
    InvocarCorazones();
}

// ---------------------------------------------------------------- the ending

void Eventos::TerminarJuego() {
    QuitarTodos("Conejo");
    Comandos::EnviarSonido(*this, Destino::Referencia(gm), kSonidoDerrota, 0.0f);
    Comandos::EnviarSonido(*this, Destino::Referencia(gm), kSonidoFinal, 1.0f);
    Comandos::EnviarSubtitulo(*this, Destino::Referencia(gm), kSubtituloLibre, 2.0f);
    DetenerMusica(2.0f);
    Historia::Cambiar(*this, cFinal, true, "cFinal");
}

// ---------------------------------------------------------------- forwards

void Eventos::ResetCamaraRot() { Llamar("MainCamera", "Camara", "resetRotacion"); }

// The camera and the player live in folders above the story director: it calls
// them by their operations' names on the objects it finds.
void Eventos::Llamar(const char* tag, const char* type, const char* operation) {
    if (engine::GameObject* object = FindWithTag(tag)) engine::CallOperation(*this, *object, type, operation);
}

void Eventos::AnunciosNOR(int seg) {
    // Looks the master up by tag, so the request does not depend on gm.
    if (engine::GameObject* master = FindWithTag("Master")) Historia::PedirAnuncio(*this, *master, seg);
}

void Eventos::DetenerMusica(float seg) { Comandos::DetenerMusica(*this, Destino::Referencia(gm), seg); }

void Eventos::EnviarInventario(int opc) {
    if (auto* inventario = Need<Inventario>(gm.get())) inventario->SetItems(opc);
}

}  // namespace mireva
