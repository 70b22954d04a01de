#include "world/Lamparas.h"

#include "engine/core/Engine.h"
#include "world/SetMaterial.h"

namespace mireva {

void Lamparas::EventoLamparas(bool Opc) {
    std::vector<engine::GameObject*> found;
    engine().FindAllWithTag("Lamparas", found);
    Focos.clear();
    for (engine::GameObject* lamp : found) Focos.emplace_back() = lamp;
    for (engine::GameObject* lamp : found) {
        std::string name = lamp->Name();  // the lookup by name may find another of that name
        Opc ? EncenderMaterial(name) : ApagarMaterial(name);
    }
}

void Lamparas::EncenderMaterial(const std::string& LN) {
    if (auto* material = FindComponentByName<SetMaterial>(LN)) material->EncenderMaterial();
}

void Lamparas::ApagarMaterial(const std::string& LN) {
    if (auto* material = FindComponentByName<SetMaterial>(LN)) material->ApagarMaterial();
}

}  // namespace mireva
