#pragma once
#include "engine/core/ObjectRef.h"
#include "shell/Fundido.h"

namespace mireva {

// The main menu's fader "FadeManager". Until the menu's intro fade begins
// (15 s after IniciarIntro) it drops every other request.
class FadeMenu final : public Fundido {
public:
    bool startG = false;
    engine::ObjectRef Player;
    bool BSactive = false;  // the intro gate
    bool Termino = false;

    void Start() override;

    void IniciarIntro() { StartRoutine(IntroBS()); }
    void Faden(bool showing, float seconds);
    void FadeCorto();
    void FadeTo();
    void FadeBlack(bool final);

    engine::Routine IntroBS();
    engine::Routine FadeIn();
    engine::Routine FadeInLong();
};

}  // namespace mireva
