#include "engine/EngineTypes.h"

#include "engine/core/Registry.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

void RegisterEngineTypes(Registry& registry) {
    RegisterPhysicsTypes(registry);
}

}  // namespace engine
