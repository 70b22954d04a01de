#pragma once

namespace engine {
class Registry;
}

namespace mireva {

// The inventory, the object events, the story director and the doors.
void RegisterWorldTypes(engine::Registry& registry);

}  // namespace mireva
