#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// On the game master object: the building's lights (tagged "Focos") switched
// together, then the lamps of the `Lamparas` on `gs`.
class Luces : public engine::Component {
public:
    std::vector<engine::ObjectRef> Focos;     // found on the first call
    engine::ObjectRef gs;                     // carries the Lamparas component
    bool luzAtc = false;                      // the lights have been looked up

    // On the first call collects every object tagged "Focos", active or not
    // (a light of a section switched off is a light all the same); then sets
    // each active (Opc) or inactive and switches the lamps.
    void EventoLuces(bool Opc);
    void EventoLamparas(bool opc);
    // Until the first call, room for every light of the scenes loaded, so that the call allocates nothing.
    void OnSceneLoaded() override;
};

}  // namespace mireva
