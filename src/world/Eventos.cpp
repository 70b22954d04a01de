#include "world/Eventos.h"

#include "engine/core/CallOperation.h"
#include "engine/core/Engine.h"
#include "engine/fps/FirstPersonController.h"
#include "shell/DelayedCommands.h"

namespace mireva {

namespace {
constexpr int kSegundosRecuperacion = 11;
constexpr int kSonidoDerrota = 12;
}  // namespace

// The camera, the player and Mireva live in folders above the story director:
// it calls them by their operations' names on the objects it finds.
void Eventos::Llamar(const char* tag, const char* type, const char* operation) {
    if (engine::GameObject* object = FindWithTag(tag)) engine::CallOperation(*this, *object, type, operation);
}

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
    Llamar("MainCamera", "Camara", "resetRotacion");
    Llamar("CamHolder", "CamHolder", "ResetearCamara");
    Comandos::ATCPlayer(*this, Destino::Referencia(gm), true, 4.0f);
}

void Eventos::MuertesMireva() {
    engine::GameObject* conejo = FindWithTag("Conejo");
    if (!conejo || !engine::NeedByName(*this, *conejo, "ConejoPatrol")) return;
    --mireva_vidas;
    if (mireva_vidas >= 1) {
        engine::CallOperation(*this, *conejo, "ConejoPatrol", "Inmovil");
    } else if (mireva_vidas == 0) {
        engine::CallOperation(*this, *conejo, "ConejoPatrol", "Muerte");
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
    if (opc == 0 && pos1) {
        cuerpo->transform.SetPosition(pos1->transform.Position());
        engine().GetTrace().Emit("player_moved", {{"marker", pos1->Name()}});
    }
    engine::CallOperation(*this, *cuerpo, "Player", "ResetearEstado");
}

}  // namespace mireva
