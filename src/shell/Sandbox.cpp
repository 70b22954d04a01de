/*
 * Turns the try-out room's buttons into calls on the game's services, found by the tag "Master".
 * Subtitles, sounds, songs and fades go out as commands, while background music and language are
 * set directly on the components.
 */
#include "shell/Sandbox.h"

#include "audio/MusicaBG.h"
#include "audio/Subtitulos.h"
#include "engine/core/Engine.h"
#include "shell/DelayedCommands.h"
#include "shell/GameConf.h"
#include "shell/Master.h"

namespace mireva {

namespace {
Destino PorTag() { return Destino::PorEtiqueta("Master"); }
}  // namespace

void Sandbox::Start() {
    if (auto* master = FindComponentByName<Master>("MasterOBJ")) master->IniciarJuego(true);
}

void Sandbox::Subtitulo(int opc) { Comandos::EnviarSubtitulo(*this, PorTag(), opc, 0.0f); }
void Sandbox::Sonido(int opc) { Comandos::EnviarSonido(*this, PorTag(), opc, 0.0f); }
void Sandbox::Cancion(int opc) { Comandos::EnviarMusica(*this, PorTag(), opc, 0.0f); }
void Sandbox::DetenerCancion() { Comandos::DetenerMusica(*this, PorTag(), 0.0f); }

void Sandbox::Fondo(int opc) {
    if (auto* background = FindComponentWithTag<MusicaBG>("Master")) background->RecibirMusica(opc, 0);
}

void Sandbox::Fundir() {
    // Both commands are issued together and kept apart by their delays: black runs from 0 to 1 s,
    // the way back from 3 to 4 s.
    Comandos::Fade(*this, PorTag(), true, 0.0f, 1.0f);
    Comandos::Fade(*this, PorTag(), false, 3.0f, 1.0f);
}

void Sandbox::Idioma(int opc) {
    if (auto* conf = FindComponentWithTag<GameConf>("Master")) conf->SetIdioma(opc);
    if (auto* subs = FindComponentWithTag<Subtitulos>("Master")) subs->SetIdioma(opc);
}

}  // namespace mireva
