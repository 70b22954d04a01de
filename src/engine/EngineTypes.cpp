#include "engine/EngineTypes.h"

#include "engine/core/Registry.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(Registry& registry) {
    (void)registry;
    RegisterUiTypes(registry);
}

}  // namespace engine
