#include "engine/EngineTypes.h"

#include "engine/core/Registry.h"

namespace engine {

void RegisterEngineTypes(Registry& registry) {
    (void)registry;
}

}  // namespace engine
