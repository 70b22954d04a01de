#include "engine/EngineTypes.h"

#include "engine/core/Registry.h"
#include "engine/render/RenderTypes.h"

namespace engine {

void RegisterEngineTypes(Registry& registry) {
    RegisterRenderTypes(registry);
}

}  // namespace engine
