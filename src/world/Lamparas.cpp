#include "world/Lamparas.h"

#include "engine/core/Engine.h"
#include "world/SetMaterial.h"

namespace mireva {

namespace {
constexpr std::string_view kLampTag = "Lamparas";
}

void Lamparas::OnSceneLoaded() { RoomForEveryLamp(); }

void Lamparas::RoomForEveryLamp() {
    const size_t lamps = engine().CountTagged(kLampTag);
    encontradas_.reserve(lamps);
    Focos.reserve(lamps);
}

void Lamparas::EventoLamparas(bool Opc) {
    RoomForEveryLamp();  // made when the scene loaded, unless lamps came since
    encontradas_.clear();
    engine().FindAllWithTag(kLampTag, encontradas_);
    Focos.clear();
    for (engine::GameObject* lamp : encontradas_) Focos.emplace_back() = lamp;
    // The lookup by name may find another of that name.
    for (engine::GameObject* lamp : encontradas_) Opc ? EncenderMaterial(lamp->Name()) : ApagarMaterial(lamp->Name());
}

void Lamparas::EncenderMaterial(const std::string& LN) {
    if (auto* material = FindComponentByName<SetMaterial>(LN)) material->EncenderMaterial();
}

void Lamparas::ApagarMaterial(const std::string& LN) {
    if (auto* material = FindComponentByName<SetMaterial>(LN)) material->ApagarMaterial();
}

}  // namespace mireva
