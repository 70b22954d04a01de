#include "engine/render/RenderScene.h"

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void RenderScene::OnSceneLoaded(Engine& engine, const Prototype&) {
    size_t renderers = 0, lights = 0;
    for (const GameObject* object : engine.AllObjects())
        for (const auto& component : object->Components()) {
            renderers += dynamic_cast<const MeshRenderer*>(component.get()) != nullptr;
            lights += dynamic_cast<const Light*>(component.get()) != nullptr;
        }
    renderers_.reserve(renderers);
    lights_.reserve(lights);
}

}  // namespace engine
