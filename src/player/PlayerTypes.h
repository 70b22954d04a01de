#pragma once

namespace engine {
class Registry;
}

namespace mireva {
// The body's components: Control, FPSPlayer, Player; and the game's input
// roles with their keys and controller buttons.
void RegisterPlayerTypes(engine::Registry& registry);
}  // namespace mireva
