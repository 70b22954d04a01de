#pragma once
#include <SDL.h>

// SDL events put in the queue as a window would, for the event pump to read.
namespace test {

void PushEvent(SDL_Event event);
void PushKey(SDL_Keycode key);
void PushPadButton(SDL_GameControllerButton button);
// `type` SDL_MOUSEBUTTONDOWN or SDL_MOUSEBUTTONUP, at window point x, y.
void PushMouseButton(Uint32 type, Uint8 button, int x, int y);
// Mouse motion by xrel, yrel (what turns the view while the pointer is captured).
void PushMouseMotion(int xrel, int yrel);
// `type` SDL_FINGERDOWN, SDL_FINGERMOTION or SDL_FINGERUP, at x, y in 0..1 of the window.
void PushFinger(Uint32 type, SDL_FingerID id, float x, float y);

}  // namespace test
