#include "engine/EngineTypes.h"

#include "engine/adverts/AdvertTypes.h"
#include "engine/anim/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Registry.h"
#include "engine/fps/FirstPersonController.h"
#include "engine/nav/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(Registry& registry) {
    RegisterUiTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterNavigationTypes(registry);
    RegisterAudioTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterFirstPersonTypes(registry);
    RegisterRenderTypes(registry);
}

void AddEngineSystems(Engine& engine, bool headless) {
    AddRenderSystems(engine);              // the draw lists, before the widgets fill them
    AddAdvertSystem(engine);               // a covering advert takes the input before the widgets
    AddUiSystems(engine);
    AddAdvertOverlay(engine);              // and draws over them
    AddNavigationSystem(engine);           // agents move before the volumes follow them
    AddPhysicsSystem(engine);
    AddAnimationSystem(engine);            // poses first, so the listener hears from the final pose
    AddAudioSystem(engine, headless);
}

}  // namespace engine
