/*
 * Makes the body's components known to the engine by name, with the fields and operations that can
 * be reached through those names, and adds the game's input roles. The strings are a contract with
 * code and data elsewhere, so renaming a C++ member does not require a new string, but changing a
 * string breaks whoever uses it.
 */
#include "player/PlayerTypes.h"

#include "engine/core/Registry.h"
#include "player/Control.h"
#include "player/FPSPlayer.h"
#include "player/Player.h"

namespace mireva {

namespace {

// The game's buttons by role, and what presses them on a desktop and a game
// controller (docs/controls.md).
void RegisterControls(engine::InputRoles& roles) {
    roles.Add({.name = "action", .keys = {"E"}, .padButtons = {"a"}, .capturedClick = true});
    roles.Add({.name = "talisman", .keys = {"F"}, .padButtons = {"x"}});
    roles.Add({.name = "pause", .keys = {"Escape"}, .padButtons = {"start"}});
}

}  // namespace

void RegisterPlayerTypes(engine::Registry& registry) {
    registry.Add<Control>("Control").Field("joystick", &Control::joystick).Field("touch", &Control::touch);
    // The command code in shell/DelayedCommands.cpp calls this operation through the strings
    // "FPSPlayer" and "ATCPlayer"; both must stay the same there and here.
    registry.Add<FPSPlayer>("FPSPlayer")
        .Field("Player", &FPSPlayer::Player)
        .Field("activo", &FPSPlayer::activo)
        .Op("ATCPlayer", &FPSPlayer::ATCPlayer);
    // FPSobj is left out because Start fills it by tag.
    registry.Add<Player>("Player")
        .Field("cam", &Player::cam)
        .Field("gm", &Player::gm)
        .Field("perseguido", &Player::perseguido)
        .Field("vivo", &Player::vivo)
        .Field("fijar", &Player::fijar)
        .Field("rotE", &Player::rotE)
        .Field("detenerRot", &Player::detenerRot)
        .Field("target", &Player::target)
        .Field("speed", &Player::speed)
        .Op("ResetearEstado", &Player::ResetearEstado)
        .Op("JumpScare", &Player::JumpScare)
        .Op("SetEstado", &Player::SetEstado)
        .Op("RecibirEstado", &Player::RecibirEstado)
        .Op("ResetearCamara", &Player::ResetearCamara);
    RegisterControls(registry.Roles());
}

}  // namespace mireva
