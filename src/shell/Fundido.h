#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// A full-screen black image whose opacity is blended towards black or back
// over a duration of game time; the latest request wins, starting from its
// own end. Shared by the game's fader and the main menu's.
class Fundido : public engine::Component {
public:
    engine::ObjectRef fadeimage;  // an object with an Image
    bool isInTransition = false;
    float transition = 0.0f;  // 0 transparent .. 1 opaque black
    bool isShowing = false;   // towards black
    float duration = 0.0f;

    // The blending step, every frame; it stands still at time scale 0.
    void Update() override;

protected:
    // Starts a fade towards black (`showing`) from 0, or towards transparent from 1.
    void Iniciar(bool showing, float seconds);
};

}  // namespace mireva
