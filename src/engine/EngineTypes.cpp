#include "engine/EngineTypes.h"

#include "engine/core/Registry.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(Registry& registry) {
    RegisterUiTypes(registry);
}

void AddEngineSystems(Engine& engine, bool headless) {
    (void)headless;
    AddUiSystems(engine);
}

}  // namespace engine
