#include "GameTypes.h"

#include "engine/EngineTypes.h"

void RegisterAllTypes(engine::Registry& registry) {
    engine::RegisterEngineTypes(registry);
}
