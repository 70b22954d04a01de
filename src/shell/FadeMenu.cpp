#include "shell/FadeMenu.h"

namespace mireva {

void FadeMenu::Start() {
    BSactive = true;
    startG = true;
}

void FadeMenu::Faden(bool showing, float seconds) {
    if (!BSactive) Iniciar(showing, seconds);
}

void FadeMenu::FadeCorto() {
    if (!BSactive) Iniciar(true, 2.0f);
}

void FadeMenu::FadeTo() {
    if (!BSactive) Iniciar(false, 3.25f);
}

// The follow-up fade from black starts even while gated; it acts if the gate has opened by then.
void FadeMenu::FadeBlack(bool final) {
    if (!BSactive) Iniciar(true, 1.5f);
    StartRoutine(final ? FadeInLong() : FadeIn());
}

engine::Routine FadeMenu::IntroBS() {
    co_await Wait(15);
    BSactive = false;
    Faden(false, 2.25f);
}

engine::Routine FadeMenu::FadeIn() {
    co_await Wait(2);
    Faden(false, 1.0f);
}

engine::Routine FadeMenu::FadeInLong() {
    co_await Wait(10);
    Faden(false, 1.0f);
}

}  // namespace mireva
