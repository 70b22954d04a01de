#pragma once

namespace engine {
class Registry;
}

namespace mireva {
// Game master, directory helpers, fades, pause menu and the sandbox pieces.
void RegisterShellTypes(engine::Registry& registry);
}  // namespace mireva
