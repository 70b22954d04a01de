#include "world/Arcade.h"

#include "engine/core/CallOperation.h"
#include "engine/core/Engine.h"
#include "shell/DelayedCommands.h"
#include "shell/Fade.h"
#include "shell/GameConf.h"
#include "world/Eventos.h"

namespace mireva {

namespace {
constexpr int kIdiomaEspanol = 1;
constexpr int kCancionNivel = 2;
}  // namespace

void Arcade::Start() {
    gm = FindWithTag("Master");
    StartRoutine(IniciarPlayer(3.0f));
    StartRoutine(Aclarar(4.0f, 1.0f));
    Comandos::EnviarMusicaRetrasada(*this, Destino::Referencia(gm), kCancionNivel, 3.0f);
    auto* conf = gm ? Need<GameConf>(gm.get()) : nullptr;
    if (conf && conf->idioma == kIdiomaEspanol) CambiarMaterial();
}

engine::Routine Arcade::IniciarPlayer(float seg) {
    co_await Wait(seg);
    engine::GameObject* cubo = FindWithTag("Cubo");
    if (auto* director = Need<Eventos>(gm.get())) {
        director->ActivarPlayer();
        director->ObtenerEscObj();
    }
    if (cubo) engine().Remove(cubo);
}

// The screen clears from black over `fSeg` after `seg`, unless a fade-in (the
// level start's) is already under way: that one finishes, so the screen never
// snaps back to black halfway.
engine::Routine Arcade::Aclarar(float seg, float fSeg) {
    co_await Wait(seg);
    auto* fade = Need<Fade>(gm.get());
    if (!fade || (fade->isInTransition && !fade->isShowing)) co_return;
    fade->FadeToCustom(false, fSeg);
}

void Arcade::ActivarArcades2() {
    if (!arcades2) return Fault("no second arcade machines (arcades2)");
    arcades2->SetActive(true);
}

void Arcade::CambiarMaterial() {
    if (!poster) return Fault("no poster (poster)");
    engine::CallOperation(*this, *poster.get(), "SetMaterial", "EncenderMaterial");
}

}  // namespace mireva
