/*
 * Switches the body's first-person controller, and updates activo and the trace only once that
 * controller has been found.
 */
#include "player/FPSPlayer.h"

#include "engine/core/Engine.h"
#include "engine/fps/FirstPersonController.h"

namespace mireva {

void FPSPlayer::ATCPlayer(bool opc) {
    auto* controller = Need<engine::FirstPersonController>(Player.get());
    if (!controller) return;
    controller->SetEnabled(opc);
    activo = opc;
    engine().GetTrace().Emit("player_body", {{"on", opc}});
}

}  // namespace mireva
