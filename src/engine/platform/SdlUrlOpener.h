#pragma once
#include "engine/core/UrlOpener.h"

namespace engine {

// The platform's own URL opener (SDL_OpenURL): no shell is involved.
class SdlUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& address, std::string& error) override;
};

}  // namespace engine
