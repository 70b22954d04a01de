#pragma once
#include <string>

namespace engine {

// Opens a web address in the system's browser. The window front-end gives the
// engine one (platform/SdlUrlOpener.h); headless there is none, and the engine
// only traces the request.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False with `error` set when the platform could not open it.
    virtual bool Open(const std::string& address, std::string& error) = 0;
};

}  // namespace engine
