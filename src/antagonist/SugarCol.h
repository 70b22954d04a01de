#pragma once
#include "engine/core/Component.h"

namespace mireva {

// A trigger on the object named "SugarCol" (in Mireva's template): while she
// chases a living player, a "Casillero" entering it runs its object event,
// so the lockers she passes knock. Without her it does nothing.
class SugarCol : public engine::Component {
public:
    void OnTriggerEnter(engine::GameObject& other) override;

private:
    bool playerSeg = false;
    bool playervivo = false;
};

}  // namespace mireva
