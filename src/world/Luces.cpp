#include "world/Luces.h"

#include "engine/core/Engine.h"
#include "world/Lamparas.h"

namespace mireva {

void Luces::EventoLuces(bool Opc) {
    if (!luzAtc) {
        luzAtc = true;
        Focos.clear();
        for (engine::GameObject* object : engine().AllObjects())
            if (object->Tag() == "Focos") Focos.emplace_back() = object;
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
