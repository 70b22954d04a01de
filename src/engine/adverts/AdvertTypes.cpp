/*
 * Adds the two advert systems in separate calls, so that the widgets' systems fit between them.
 */
#include "engine/adverts/AdvertTypes.h"

#include "engine/adverts/AdvertSystem.h"
#include "engine/core/Engine.h"

namespace engine {

void AddAdvertSystem(Engine& engine) { engine.AddSystem<AdvertSystem>(); }

void AddAdvertOverlay(Engine& engine) { engine.AddSystem<AdvertOverlay>(); }

}  // namespace engine
