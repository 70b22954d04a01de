#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/render/FontCache.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/UiDrawList.h"

namespace engine {

Renderer::Renderer(Engine& engine, const std::string& contentDir, GlDialect dialect)
    : textures_(contentDir, [&engine](const std::string& text) { engine.Fault(text); }) {
    AddRenderSystems(engine);
    scene_ = std::make_unique<SceneRenderer>(dialect, textures_, error_);
    if (!error_.empty()) return;
    ui_ = std::make_unique<UiRenderer>(dialect, textures_, FontCache::Of(engine), error_);
}

void Renderer::OnRender(Engine& engine) {
    if (!Ok()) return;
    glViewport(0, 0, viewport_.x, viewport_.y);
    scene_->Draw(engine, viewport_);
    ui_->Draw(UiDrawList::Of(engine), viewport_);
}

void Renderer::Finish() const { glFinish(); }

}  // namespace engine
