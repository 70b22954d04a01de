#pragma once

namespace engine {
class Registry;
}

namespace mireva {

// The inventory and the story pieces Mireva, the mines and the interaction ray talk to.
void RegisterWorldTypes(engine::Registry& registry);

}  // namespace mireva
