// Tests never open a real window or sound device: SDL draws offscreen and
// OpenAL Soft renders to its null driver, unless the caller chose otherwise.
#include <cstdlib>

namespace {

const bool kEnvironmentSet = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();

}  // namespace
