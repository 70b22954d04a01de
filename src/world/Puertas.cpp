#include "world/Puertas.h"

#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "shell/DelayedCommands.h"
#include "shell/Menu_Game.h"
#include "world/EventoObjetos.h"
#include "world/Eventos.h"
#include "world/Inventario.h"

namespace mireva {

namespace {
constexpr float kVolumen = 0.5f;
constexpr int kSubtituloFinal = 12;
constexpr int kSubtituloFin = 1;
constexpr int kSonidoFinal = 16;
constexpr int kSegundosReinicio = 18;
}  // namespace

void Puertas::Awake() { Preparar(); }

// Also on the first use: a door in a section that was never in play (the
// apparition opens one there) has had no creation hook yet.
void Puertas::Preparar() {
    if (preparada_) return;
    preparada_ = true;
    au = gameObject().GetComponent<engine::AudioSource>();
    if (au) au->volume = kVolumen;
    _animator = gameObject().GetComponent<engine::Animator>();
    if (!gm) TomarMaster(*this, gm);
}

// ---------------------------------------------------------------- the door table

void Puertas::AbrirPuerta() {
    Preparar();
    const std::string& nombre = gameObject().Name();
    if (nombre == "Puerta_01") {
        auto* inventario = Need<Inventario>(gm.get());
        return AbrirCon(inventario && inventario->llave, "Abrir");
    }
    if (nombre == "Puerta_03") {
        engine().Log("puert2");
        return AbrirCon(true, "Abrir2");
    }
    if (nombre == "Puerta_08") return AbrirCon(Bandera11(), "Abrir");
    if (nombre == "Puerta_11") return AbrirCon(Bandera11(), "Abrir2");
    // "Puerta_02" and any other name: a shut door rattles, an open one is silent.
    if (!abierta) Traqueteo();
}

void Puertas::PuertaCerrada() {
    Preparar();
    const std::string& nombre = gameObject().Name();
    if ((nombre == "Puerta_09" || nombre == "Puerta_10") && FinalDisponible()) return SecuenciaFinal();
    Traqueteo();
}

void Puertas::AbrirCon(bool condicion, const char* parametro) {
    if (!condicion || abierta) return Traqueteo();
    Abrir(parametro);
    Sonar(ac_puertaAbrir);
}

// ---------------------------------------------------------------- scripted swings

void Puertas::AbrirPuerta02() { Abrir("Abrir"); }
// A door the zones closed opens again: its closing parameter is cleared first.
void Puertas::AbrirPuerta04() { Abrir("Abrir4", "Cerrar4"); }
void Puertas::AbrirPuerta05() { Abrir("Abrir5", "Cerrar5"); }
void Puertas::CerrarPuerta04() { Cerrar("Cerrar4", "Abrir4"); }
void Puertas::CerrarPuerta05() { Cerrar("Cerrar5", "Abrir5"); }

void Puertas::CerrarPuerta() {
    if (!abierta) return;
    Preparar();
    Parametro("Cerrar", true);
    abierta = false;
    Trazar("close");
}

void Puertas::Abrir(const char* parametro, const char* cerrar) {
    Preparar();
    abierta = true;
    if (cerrar) Parametro(cerrar, false);
    Parametro(parametro, true);
    Trazar("open");
}

void Puertas::Cerrar(const char* cerrar, const char* abrir) {
    Preparar();
    Parametro(cerrar, true);
    Parametro(abrir, false);
    Trazar("close");
}

// ---------------------------------------------------------------- the ending

// Once per game: this door is shut, the last heart is taken, no exit door has
// started it yet, and the game is not paused (a restart waiting under a time
// scale of 0 would never come).
bool Puertas::FinalDisponible() const {
    if (abierta || engine().GetTime().timeScale <= 0.0f) return false;
    auto* eventos = gm ? gm->GetComponent<Eventos>() : nullptr;
    if (!eventos || !eventos->cFinal) return false;
    // Looked through in place, so that trying an exit door allocates nothing.
    for (const engine::GameObject* puerta : engine().AllObjects())
        if (puerta->ActiveInHierarchy() && puerta->Tag() == "Puerta")
            if (auto* otra = puerta->GetComponent<Puertas>(); otra && otra->finalIniciado_) return false;
    return true;
}

void Puertas::SecuenciaFinal() {
    abierta = true;
    finalIniciado_ = true;
    Trazar("ending");
    // Locked at once, so the pause menu cannot open in the frame a delayed lock would take.
    if (auto* menu = FindComponentWithTag<Menu_Game>("Menu")) menu->SetActMenu(false);
    Sonar(ac_puertaAbrir);
    Fade(true, 2.0f);
    EnviarSubtitulo(kSubtituloFinal, 3.0f);
    EnviarSubtitulo(kSubtituloFin, 11.0f);
    ReiniciarJuego(kSegundosReinicio);
    EnviarSonido(kSonidoFinal);
    ATCPlayer(false);
}

// ---------------------------------------------------------------- carriers

void Puertas::EnviarSubtitulo(int opc, float seg) { Comandos::EnviarSubtitulo(*this, Destino::Referencia(gm), opc, seg); }
void Puertas::ReiniciarJuego(int seg) { Comandos::ReiniciarJuego(*this, seg); }
void Puertas::EnviarSonido(int opc) { Comandos::EnviarSonido(*this, Destino::Referencia(gm), opc); }
void Puertas::ATCPlayer(bool opc) { Comandos::ATCPlayer(*this, Destino::Referencia(gm), opc); }
void Puertas::Fade(bool opc, float seg) { Comandos::Fade(*this, Destino::Referencia(gm), opc, seg); }

// ---------------------------------------------------------------- helpers

void Puertas::Traqueteo() {
    Sonar(ac_puertaCerrada);
    Trazar("locked");
}

void Puertas::Sonar(const engine::AudioClipRef& clip) {
    if (!au) return Fault("no audio source to play the door's sound on");
    au->PlayOneShot(clip);
}

void Puertas::Parametro(const char* nombre, bool valor) {
    if (!_animator) return Fault(std::string("no animation controller to set \"") + nombre + "\" on");
    _animator->SetBool(nombre, valor);
}

void Puertas::Trazar(const char* accion) {
    engine().GetTrace().Emit("door", {{"name", gameObject().Name()}, {"action", accion}});
}

bool Puertas::Bandera11() const {
    auto* eventos = Need<EventoObjetos>(gm.get());
    return eventos && eventos->Bandera(EventoObjetos::kBotonRojo);
}

}  // namespace mireva
