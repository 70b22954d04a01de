/*
 * Builds zeroed SDL events, fills in the fields each kind needs and sends them through one checked
 * push.
 */
#include "support/SdlEvents.h"

#include <gtest/gtest.h>

namespace test {

// SDL copies the event into its queue, so a local is enough. It returns 1 only when the event was
// queued; 0 means an event filter dropped it, which fails the test as an error does.
void PushEvent(SDL_Event event) { EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    PushEvent(e);
}

void PushPadButton(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = Uint8(button);
    PushEvent(e);
}

void PushMouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    PushEvent(e);
}

void PushMouseMotion(int xrel, int yrel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    PushEvent(e);
}

void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    PushEvent(e);
}

}  // namespace test
