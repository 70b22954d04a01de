#include "shell/CargaSandbox.h"

#include "engine/core/Engine.h"

namespace mireva {

void CargaSandbox::Start() {
    const std::string& requested = engine().Scenes().RequestedLevel();
    const std::string& level = requested.empty() ? escena : requested;
    // A level that holds this loader again would load itself on every start.
    if (engine().Scenes().IsLoaded(level)) Fault("scene '" + level + "' is already loaded; not loading it again");
    else engine().Scenes().LoadAdditive(level);
}

}  // namespace mireva
