#include "world/Luces.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "world/Lamparas.h"

namespace mireva {

void Luces::EventoLuces(bool Opc) {
    if (!luzAtc) {
        luzAtc = true;
        auto isLight = [](const engine::GameObject* object) { return object->Tag() == "Focos"; };
        const auto& objects = engine().AllObjects();
        Focos.clear();
        Focos.reserve(size_t(std::count_if(objects.begin(), objects.end(), isLight)));  // one allocation
        for (engine::GameObject* object : objects)
            if (isLight(object)) Focos.emplace_back() = object;
    }
    for (engine::ObjectRef& light : Focos) {
        engine::GameObject* object = light.get();
        if (!object) continue;  // removed since
        object->SetActive(Opc);
        engine().GetTrace().Emit("light", {{"name", object->Name()}, {"on", Opc}});
    }
    EventoLamparas(Opc);
}

void Luces::EventoLamparas(bool opc) {
    if (auto* lamps = Need<Lamparas>(gs.get())) lamps->EventoLamparas(opc);
}

}  // namespace mireva
