/*
 * Joins the engine's RenderScene on enable and leaves it on disable; an unknown type is reported,
 * not refused.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderScene.h"

namespace engine {

void Light::Awake() {
    if (type != "spot" && type != "point") Fault("unknown light type '" + type + "' (expected point or spot); lit as a point light");
}

void Light::OnEnable() { RenderScene::Of(engine()).Join(this); }
void Light::OnDisable() { RenderScene::Of(engine()).Leave(this); }

}  // namespace engine
