/*
 * Makes the render components known to the content registry, with the content name of each field
 * and checks on the mesh and the light type, and sets up the systems that drawing reads from. The
 * Renderer's constructor calls AddRenderSystems before it builds its own parts.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Registry.h"
#include "engine/geometry/MeshData.h"
#include "engine/render/Camera.h"
#include "engine/render/FontCache.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/UiDrawList.h"

namespace engine {

void RegisterRenderTypes(Registry& registry) {
    registry.Add<MeshRenderer>("MeshRenderer").Field("mesh", &MeshRenderer::mesh, FieldCheck<std::string>(UnknownShape)).Field("materials", &MeshRenderer::materials);
    // "type" names the component itself in content, so the kind of light is "lightType".
    registry.Add<Light>("Light")
        .Field("lightType", &Light::type, FieldCheck<std::string>([](const std::string& type) -> std::optional<std::string> {
            // No value means the name is accepted. The match is exact, so "Point" is refused.
            if (type == "point" || type == "spot") return std::nullopt;
            return "unknown light type '" + type + "' (expected point or spot)";
        }))
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
    registry.Add<Camera>("Camera").Field("fieldOfView", &Camera::fieldOfView).Field("near", &Camera::near).Field("far", &Camera::far);
}

void AddRenderSystems(Engine& engine) {
    // Called for its side effect: RenderScene::Of adds the system when the engine has none yet.
    RenderScene::Of(engine);
    FontCache::Of(engine);
    UiDrawList::Of(engine);
}

}  // namespace engine
