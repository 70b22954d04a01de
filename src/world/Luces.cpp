/*
 * Switches the collected lights, then passes the same value to the Lamparas on `gs`. `luzAtc`
 * makes the light lookup happen once, so a light created after the first call is not in the list,
 * whereas the lamps are looked up on every call.
 */
#include "world/Luces.h"

#include "engine/core/Engine.h"
#include "world/Lamparas.h"

namespace mireva {

namespace {
constexpr std::string_view kLightTag = "Focos";
}

void Luces::OnSceneLoaded() {
    if (!luzAtc) Focos.reserve(engine().CountTagged(kLightTag));
}

void Luces::EventoLuces(bool Opc) {
    if (!luzAtc) {
        luzAtc = true;
        Focos.clear();
        Focos.reserve(engine().CountTagged(kLightTag));  // made when the scene loaded, unless lights came since
        // Goes through all objects because inactive lights must be collected too.
        for (engine::GameObject* object : engine().AllObjects())
            if (object->Tag() == kLightTag) Focos.emplace_back() = object;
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
