#include "engine/EngineTypes.h"

#include "engine/anim/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Registry.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(Registry& registry) {
    RegisterAudioTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterUiTypes(registry);
}

}  // namespace engine
