/*
 * Opens and closes the pause menu by flipping its panel, and makes game time, sound and the body
 * follow. The panel's own active state is the only record of being open. Commands for the body,
 * the fade and the restart are handed on to `Comandos`.
 */
#include "shell/Menu_Game.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/fps/FirstPersonController.h"
#include "shell/DelayedCommands.h"

namespace mireva {

void Menu_Game::Pause() {
    if (!Menu_Active) return;
    engine::GameObject* panel = canvas.get();
    if (!panel) {
        Fault("no `canvas` object for the pause menu");
        return;
    }
    // Read before the flip, because this one value drives the steps below: opening gives time
    // scale 0, body off and sound paused, closing gives 1, on and resumed.
    bool opening = !panel->ActiveSelf();
    panel->SetActive(opening);
    engine().GetTrace().Emit("pause_menu", {{"open", opening}});
    SetTimeScale(opening ? 0.0f : 1.0f);
    ATCPlayer(!opening);
    RevisarAudio(opening);
    if (opening) engine().Log("Lap1");
}

void Menu_Game::Sensibilidad(float val) {
    auto* controller = Need<engine::FirstPersonController>(player.get());
    if (!controller) return;
    controller->mouseLook.XSensitivity = val;
    controller->mouseLook.YSensitivity = val;
}

void Menu_Game::Exit() {
    // Later presses end here, so the restart is requested at most once.
    if (exit) return;
    exit = true;
    // An open menu has left the scale at 0, where a delay counted in game time would never pass.
    SetTimeScale(1.0f);
    for (engine::ObjectRef* part : {&menu, &resume, &texto}) {
        engine::GameObject* object = part->get();
        if (!object) {
            Fault("a part of the pause menu (`menu`, `resume`, `texto`) is not set");
            return;
        }
        object->SetActive(false);
    }
    ReiniciarJuego(2);
}

void Menu_Game::SetActMenu(bool sbloquear) {
    Menu_Active = sbloquear;
    engine().GetTrace().Emit("pause_menu_available", {{"available", sbloquear}});
}

void Menu_Game::ATCPlayer(bool opc) { Comandos::ATCPlayer(*this, Destino::Referencia(gm), opc); }

void Menu_Game::RevisarAudio(bool opc) {
    if (auto* audioSystem = engine().GetSystem<engine::AudioSystem>()) audioSystem->SetPaused(opc);
}

void Menu_Game::Fade(bool opc, float seg) { Comandos::Fade(*this, Destino::Referencia(gm), opc, seg); }

void Menu_Game::ReiniciarJuego(int seg) { Comandos::ReiniciarJuego(*this, seg); }

void Menu_Game::SetTimeScale(float value) {
    engine().GetTime().timeScale = value;
    engine().GetTrace().Emit("time_scale", {{"value", value}});
}

}  // namespace mireva
