#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// The pause menu on "MenuController" (tag "Menu"). While `Menu_Active` is set
// the gear button opens it (game time and sound stop, the body is switched
// off) and closes it again; the slider sets the look sensitivity and exit
// restarts the game 2 s later.
class Menu_Game final : public engine::Component {
public:
    engine::ObjectRef canvas;  // the menu is open exactly while this is active
    engine::ObjectRef Player;
    std::vector<engine::ObjectRef> audio;
    bool Menu_Active = false;
    engine::ObjectRef gm;
    engine::ObjectRef menu, resume, texto;
    engine::ObjectRef slider;
    engine::ObjectRef player;  // the body whose look sensitivity the slider sets
    bool exit = false;

    // A new pause menu starts closed: a restart from the open menu brings sound back.
    void Awake() override { RevisarAudio(false); }

    void Pause();
    void Sensibilidad(float val);
    void Exit();
    void SetActMenu(bool sbloquear);
    void ATCPlayer(bool opc);
    void RevisarAudio(bool opc);
    void Fade(bool opc, float seg);
    void ReiniciarJuego(int seg);

private:
    void SetTimeScale(float value);
};

}  // namespace mireva
