#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// The lamps tagged "Lamparas": each gets its lit material through its own `SetMaterial`.
class Lamparas final : public engine::Component {
public:
    std::vector<engine::ObjectRef> Focos;  // the lamps found by the last call

    // Every active lamp, looked up anew, by its name: EncenderMaterial (opc) or ApagarMaterial.
    void EventoLamparas(bool Opc);
    void EncenderMaterial(const std::string& LN);
    void ApagarMaterial(const std::string& LN);
    // Room for every lamp, lit or not, so that a call allocates nothing.
    void OnSceneLoaded() override;

private:
    void RoomForEveryLamp();
    std::vector<engine::GameObject*> encontradas_;  // the lookup's list, its room kept between calls
};

}  // namespace mireva
