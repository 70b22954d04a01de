#include "world/Lamparas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "world/SetMaterial.h"

namespace mireva {

void Lamparas::EventoLamparas(bool Opc) {
    // Room for every lamp, lit or not, before the lookup: one allocation at most.
    const auto& objects = engine().AllObjects();
    encontradas_.clear();
    encontradas_.reserve(size_t(std::count_if(objects.begin(), objects.end(),
                                              [](const engine::GameObject* object) { return object->Tag() == "Lamparas"; })));
    engine().FindAllWithTag("Lamparas", encontradas_);
    Focos.clear();
    Focos.reserve(encontradas_.size());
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
