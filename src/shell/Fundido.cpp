/*
 * Runs a fade as a number moved between 0 and 1 each frame and written as the opacity of a black
 * image. Iniciar sets up the state that Update advances.
 */
#include "shell/Fundido.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

namespace mireva {

void Fundido::Iniciar(bool showing, float seconds) {
    duration = seconds;
    isShowing = showing;
    isInTransition = true;
    transition = showing ? 0.0f : 1.0f;
    engine().GetTrace().Emit("fade", {{"component", TypeName()},
                                      {"direction", showing ? "to_black" : "from_black"},
                                      {"duration", seconds}});
}

void Fundido::Update() {
    if (!isInTransition) return;
    float dt = engine().GetTime().deltaTime;
    // A fade of no duration ends in its first running frame.
    float step = duration > 0.0f ? dt / duration : (dt > 0.0f ? 2.0f : 0.0f);
    transition += isShowing ? step : -step;
    auto* image = Need<engine::Image>(fadeimage.get());
    if (image) image->color = {0.0f, 0.0f, 0.0f, std::clamp(transition, 0.0f, 1.0f)};
    // The strict test keeps a fade alive at its exact starting value, so a frame with dt 0 does
    // not end it.
    if (transition > 1.0f || transition < 0.0f) isInTransition = false;
}

}  // namespace mireva
