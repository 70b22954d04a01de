/*
 * Plays a one-time scripted scene when the player enters the trigger. OnTriggerEnter starts two
 * chains of routines: one moves the player, summons the enemy, opens the door and finally removes
 * this object, while the other resets the view and queues a subtitle and music. Delays add up
 * along each chain, so changing one shifts what follows it. Commands are sent to the object Start
 * stores in gm, except the menu command, which looks up the director itself.
 */
#include "antagonist/Mireva_Ghost2.h"

#include "antagonist/Mireva_Ghost.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/fps/FirstPersonController.h"
#include "player/Camara.h"
#include "player/Player.h"
#include "shell/DelayedCommands.h"
#include "world/Eventos.h"
#include "world/Puertas.h"

namespace mireva {

namespace {
constexpr const char* kPuerta = "Puerta_02";
}

void Mireva_Ghost2::Start() {
    _animator = gameObject().GetComponent<engine::Animator>();
    if (_animator) _animator->SetBool("idle", true);
    FPSobj = FindWithTag("Player");
    player = FPSobj.get();
    gm = FindWithTag("Master");
    puerta01 = Puerta();
    engine().GetTrace().Emit("apparition", {{"name", gameObject().Name()}, {"action", "created"}});
}

void Mireva_Ghost2::LateUpdate() { MirarAlJugador(gameObject(), player.get()); }

// ---------------------------------------------------------------- the summoning scene

void Mireva_Ghost2::OnTriggerEnter(engine::GameObject& other) {
    if (other.Tag() != "Player" || mirevaEv) return;
    mirevaEv = true;
    engine().GetTrace().Emit("apparition", {{"name", gameObject().Name()}, {"action", "touched"}});
    ATCMenu(false, 0);
    ATCPlayer(false, 0.0f);
    Fade(true, 0.2f);
    // Counted from the touch, this chain moves the player at 8 s, opens the door at 8 + 3 = 11 s,
    // returns control at 11 + 5 = 16 s and removes the apparition at 16 + 1 = 17 s.
    Transportar(0, 8.0f);
    // Runs beside the chain above: the view is reset at 1 s, the music is due at 1 + 5 = 6 s and
    // the subtitle at 1 + 8 = 9 s.
    ResetCamaraRot(1.0f);
    EnviarSonido(8, 0.0f);
    EnviarSonido(3, 2.0f);
    EnviarSonido(15, 0.0f);
}

void Mireva_Ghost2::Transportar(int opc, float seg) { StartRoutine(RetrasoTransportar(opc, seg)); }

engine::Routine Mireva_Ghost2::RetrasoTransportar(int opc, float seg) {
    co_await Wait(seg);
    auto* director = Need<Eventos>(gm.get());
    if (!director) co_return;
    director->Transportar(opc);
    // Comes after the move, so the player has already been carried away when the talismans and the
    // enemy are called up.
    ActivarTalismanes();
    Desvancer(3.0f);
}

void Mireva_Ghost2::ActivarTalismanes() {
    auto* director = Need<Eventos>(gm.get());
    if (!director) return;
    director->ActivarTalismanes();
    director->InvocarMireva();
}

void Mireva_Ghost2::Desvancer(float seg) { StartRoutine(RetrasoDesvancer(seg)); }

engine::Routine Mireva_Ghost2::RetrasoDesvancer(float seg) {
    co_await Wait(seg);
    ATCPlayer(true, 5.0f);
    ATCMenu(true, 6);
    if (auto* puerta = Need<Puertas>(Puerta())) puerta->AbrirPuerta02();
}

void Mireva_Ghost2::ResetCamaraRot(float seg) { StartRoutine(RetrasoResetCamara(seg)); }

engine::Routine Mireva_Ghost2::RetrasoResetCamara(float seg) {
    co_await Wait(seg);
    if (auto* controlador = Need<engine::FirstPersonController>(FPSobj.get())) controlador->mouseReset();
    if (auto* camara = FindComponentWithTag<Camara>("MainCamera")) camara->resetRotacion();
    EnviarSubtitulo(5, 8.0f);
    EnviarMusica(4, 5.0f);
}

// ---------------------------------------------------------------- commands

void Mireva_Ghost2::ATCMenu(bool opc, int seg) {
    // The unlock falls due in the very frame the apparition removes itself, and a
    // routine of a removed object never runs: the story director, who outlives
    // every scene, carries it, so the pause menu comes back whichever runs first.
    auto* director = FindComponentWithTag<Eventos>("Master");
    if (!director) return;
    Comandos::ATCMenu(*director, Comandos::MenuPor::Etiqueta, opc, seg);
}

void Mireva_Ghost2::ATCPlayer(bool opc, float seg) {
    Comandos::ATCPlayer(*this, Destino::Referencia(gm), opc, seg, [this](bool on) {
        // Taking control away needs nothing more. Giving it back lifts the fade, resets the
        // player's state and only then schedules the removal, so this object outlives its own
        // pending command.
        if (!on) return;
        Fade(false, 2.0f);
        if (auto* estado = Need<Player>(FPSobj.get())) estado->ResetearEstado();
        DestruirOBj(1.0f);
    });
}

void Mireva_Ghost2::Fade(bool opc, float seg) { Comandos::Fade(*this, Destino::Referencia(gm), opc, seg); }

void Mireva_Ghost2::EnviarMusica(int opc, float seg) {
    Comandos::EnviarMusica(*this, Destino::Referencia(gm), opc, seg);
}

void Mireva_Ghost2::DestruirOBj(float seg) { StartRoutine(RetrasoDestruir(seg)); }

engine::Routine Mireva_Ghost2::RetrasoDestruir(float seg) {
    co_await Wait(seg);
    engine().GetTrace().Emit("apparition", {{"name", gameObject().Name()}, {"action", "removed"}});
    engine().Remove(&gameObject());
}

void Mireva_Ghost2::EnviarSubtitulo(int opc, float seg) {
    Comandos::EnviarSubtitulo(*this, Destino::Referencia(gm), opc, seg);
}

void Mireva_Ghost2::EnviarSonido(int opc, float seg) {
    Comandos::EnviarSonido(*this, Destino::Referencia(gm), opc, seg);
}

engine::GameObject* Mireva_Ghost2::Puerta() {
    // The stored door is used only while the reference still yields an object of that name;
    // otherwise the search runs again and stores the first match.
    if (engine::GameObject* hallada = puerta01.get(); hallada && hallada->Name() == kPuerta) return hallada;
    for (engine::GameObject* object : engine().AllObjects()) {
        if (object->Name() != kPuerta) continue;
        puerta01 = object;
        return object;
    }
    Fault(std::string("no door named \"") + kPuerta + "\"");
    return nullptr;
}

}  // namespace mireva
