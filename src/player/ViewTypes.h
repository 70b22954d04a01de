#pragma once

namespace engine {
class Registry;
}

namespace mireva {

// The player's view: the interaction ray and the camera director with the flashlight.
void RegisterViewTypes(engine::Registry& registry);

}  // namespace mireva
