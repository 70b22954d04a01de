#include "shell/CargaSandbox.h"

#include "engine/core/Engine.h"

namespace mireva {

void CargaSandbox::Start() {
    const std::string& requested = engine().Scenes().RequestedLevel();
    engine().Scenes().LoadAdditive(requested.empty() ? escena : requested);
}

}  // namespace mireva
