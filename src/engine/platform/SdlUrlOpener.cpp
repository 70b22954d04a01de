/*
 * Hands the address to SDL; `error` is written only when that fails.
 */
#include "engine/platform/SdlUrlOpener.h"

#include <SDL.h>

namespace engine {

bool SdlUrlOpener::Open(const std::string& address, std::string& error) {
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace engine
