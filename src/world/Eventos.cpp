#include "world/Eventos.h"

#include "antagonist/ConejoPatrol.h"
#include "engine/core/Engine.h"
#include "engine/fps/FirstPersonController.h"
#include "player/CamHolder.h"
#include "player/Camara.h"
#include "player/Player.h"
#include "shell/DelayedCommands.h"

namespace mireva {

namespace {
constexpr int kSegundosRecuperacion = 11;
constexpr int kSonidoDerrota = 12;
}  // namespace

void Eventos::EventoMuerte() {
    mireva_vidas = 3;
    StartRoutine(RetrasoEventosMuerte(kSegundosRecuperacion));
}

engine::Routine Eventos::RetrasoEventosMuerte(int seg) {
    co_await Wait(seg);
    Transportar(0);
    if (engine::GameObject* conejo = FindWithTag("Conejo")) engine().Remove(conejo);
    InvocarMireva();
    if (auto* controlador = Need<engine::FirstPersonController>(FPSobj.get())) controlador->mouseReset();
    if (auto* camara = FindComponentWithTag<Camara>("MainCamera")) camara->resetRotacion();
    if (auto* holder = FindComponentWithTag<CamHolder>("CamHolder")) holder->ResetearCamara();
    Comandos::ATCPlayer(*this, Destino::Referencia(gm), true, 4.0f);
}

void Eventos::MuertesMireva() {
    auto* conejo = FindComponentWithTag<ConejoPatrol>("Conejo");
    if (!conejo) return;
    --mireva_vidas;
    if (mireva_vidas >= 1) {
        conejo->Inmovil();
    } else if (mireva_vidas == 0) {
        conejo->Muerte();
        mireva_viva = false;
        Comandos::EnviarSonido(*this, Destino::Referencia(gm), kSonidoDerrota, 0.0f);
        Comandos::DetenerMusica(*this, Destino::Referencia(gm), 3.0f);
    }
}

void Eventos::TerminarJuego() {
    std::vector<engine::GameObject*> conejos;
    engine().FindAllWithTag("Conejo", conejos);
    for (engine::GameObject* conejo : conejos) engine().Remove(conejo);
    cFinal = true;
}

void Eventos::InvocarMireva() {
    if (!pos) {
        Fault("no marker to create Mireva at (pos)");
        return;
    }
    engine().Instantiate(mireva, pos->transform.Position(), pos->transform.Rotation(), "Mireva");
}

void Eventos::Transportar(int opc) {
    engine::GameObject* cuerpo = player.get();
    if (!cuerpo) {
        Fault("no player body (player)");
        return;
    }
    if (opc == 0 && pos1) cuerpo->transform.SetPosition(pos1->transform.Position());
    if (auto* estado = Need<Player>(cuerpo)) estado->ResetearEstado();
}

}  // namespace mireva
