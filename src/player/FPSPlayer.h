#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// The player body switch: turns the body's first-person controller on and off.
// Cut scenes, jump scares, doors and the pause menu take control away with it.
class FPSPlayer : public engine::Component {
public:
    engine::ObjectRef Player;  // the body carrying the first-person controller
    bool activo = false;       // last value given to ATCPlayer

    void ATCPlayer(bool opc);
};

}  // namespace mireva
