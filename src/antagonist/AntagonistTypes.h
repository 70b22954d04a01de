#pragma once

namespace engine {
class Registry;
}

namespace mireva {

// Mireva's patrol body, her vision ray and the talisman mines.
void RegisterAntagonistTypes(engine::Registry& registry);

}  // namespace mireva
