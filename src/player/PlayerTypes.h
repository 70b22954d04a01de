#pragma once

namespace engine {
class Registry;
}

namespace mireva {
// The body's components: Control, FPSPlayer, Player.
void RegisterPlayerTypes(engine::Registry& registry);
}  // namespace mireva
