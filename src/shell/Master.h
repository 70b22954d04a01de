#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// On the game master object: puts the player into play once the level is set up.
class Master final : public engine::Component {
public:
    engine::ObjectRef ui;          // the in-game interface
    engine::ObjectRef player;      // the body
    engine::ObjectRef pisoPer;     // placeholder floor, removed when play starts
    engine::ObjectRef linteraObj;  // the flashlight

    // Shows (opc) or hides the interface, enables the pause menu, activates the
    // body and the flashlight and removes the placeholder floor, in that order.
    void IniciarJuego(bool opc);
};

}  // namespace mireva
