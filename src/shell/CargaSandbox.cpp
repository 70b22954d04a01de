#include "shell/CargaSandbox.h"

#include "engine/core/Engine.h"

namespace mireva {

void CargaSandbox::Start() { engine().Scenes().LoadAdditive(escena); }

}  // namespace mireva
