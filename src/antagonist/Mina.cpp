/*
 * Goes off once when an object tagged Conejo enters and the ConejoPatrol found by that tag is not
 * immune. The sound, the hit report and the effect follow in that order, and a missing part ends
 * the chain there. Start must have filled au first, since the blast plays on its first source.
 */
#include "antagonist/Mina.h"

#include "antagonist/ConejoPatrol.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "shell/DelayedCommands.h"
#include "world/Eventos.h"

namespace mireva {

void Mina::Start() {
    TomarMaster(*this, gm);
    au.clear();
    for (const auto& component : gameObject().Components())
        if (auto* fuente = dynamic_cast<engine::AudioSource*>(component.get())) au.push_back(fuente);
}

void Mina::OnTriggerEnter(engine::GameObject& other) {
    if (other.Tag() != "Conejo") return;
    auto* conejo = FindComponentWithTag<ConejoPatrol>("Conejo");
    // Tested before activada is set, so an immune pass leaves the mine ready for a later one.
    if (!conejo || conejo->inmune) return;
    if (activada) return;
    activada = true;
    if (auto* caja = gameObject().GetComponent<engine::BoxCollider>()) caja->SetEnabled(false);
    engine().GetTrace().Emit("mine_exploded", {{"mine", gameObject().Name()}});
    if (au.empty()) {
        Fault("no audio source to play the explosion on");
        return;
    }
    au.front()->PlayOneShot(explosion);
    auto* eventos = Need<Eventos>(gm.get());
    if (!eventos) return;
    eventos->MuertesMireva();
    if (!pe) {
        Fault("no explosion effect (pe)");
        return;
    }
    pe->SetActive(true);
    StartRoutine(ApagarPe());
}

engine::Routine Mina::ApagarPe() {
    co_await Wait(1.5);
    if (pe) pe->SetActive(false);
}

}  // namespace mireva
