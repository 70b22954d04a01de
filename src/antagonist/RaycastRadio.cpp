/*
 * Looks for the player with a ray while onTrigger is set and starts the chase on a sighting.
 * Update turns toward the target, casts the ray and calls PerseguirPlayer when the object hit is
 * tagged Player. detectadoPl limits this to one alert until SetOnTrigger(false) clears it.
 */
#include "antagonist/RaycastRadio.h"

#include "antagonist/ConejoPatrol.h"
#include "engine/core/Engine.h"
#include "engine/physics/Raycast.h"
#include "shell/DelayedCommands.h"
#include "shell/PlayerManager.h"

namespace mireva {

namespace {
constexpr glm::vec3 kAlturaOjos{0.0f, 0.5f, 0.0f};
}

void RaycastRadio::Start() {
    if (auto* manager = PlayerManager::instance(engine())) target = manager->player.get();
    else Fault("no player manager to take the player from");
}

void RaycastRadio::Update() {
    if (!onTrigger) return;
    engine::GameObject* objetivo = target.get();
    if (!objetivo) {
        Fault("no target to look at (the player manager holds none)");
        return;
    }
    transform().LookAt(objetivo->transform.Position());
    // The turn aims from this object's own position and the origin is then raised by 0.5, so the
    // ray runs parallel to that line, half a unit higher.
    auto hit = engine::Raycast(engine(), transform().Position() + kAlturaOjos, transform().Forward(), distanciaMax,
                               uint32_t(hitLayer));
    if (!hit) return;
    tagH = hit->object->Tag();
    // Logs a name only when the ray meets a different object than last time, not on every frame.
    if (hit->object->Handle() != ultimoVisto_) {
        ultimoVisto_ = hit->object->Handle();
        engine().Log(hit->object->Name());
    }
    if (tagH == "Player") PerseguirPlayer();
}

void RaycastRadio::SetOnTrigger(bool valor) {
    onTrigger = valor;
    if (valor) return;
    detectadoPl = false;
    ultimoVisto_ = {};
}

void RaycastRadio::PerseguirPlayer() {
    if (detectadoPl) return;
    detectadoPl = true;
    engine().GetTrace().Emit("mireva_sighting", {{"ghost", gameObject().Parent() ? gameObject().Parent()->Name() : ""}});
    EfectosSonido(7);
    if (auto* conejo = Need<ConejoPatrol>(gameObject().Parent())) conejo->Perseguir();
}

void RaycastRadio::EfectosSonido(int opc) {
    Comandos::EnviarSonido(*this, Destino::PorEtiqueta("Master"), opc);
}

}  // namespace mireva
