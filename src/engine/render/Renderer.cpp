/*
 * Draws a whole frame: the 3D view goes into a target of the scaled size, is stretched over the
 * window, and the interface is drawn on top. The constructor builds the parts in turn and stops at
 * the first error, which OnRender checks for before it touches them. When a curtain is found, a
 * plain clear takes the place of the stretched view.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "engine/core/Engine.h"
#include "engine/render/FontCache.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/UiDrawList.h"

namespace engine {

Renderer::Renderer(Engine& engine, const std::string& contentDir, GlDialect dialect)
    : textures_(contentDir, [&engine](const std::string& text) { engine.Fault(text); }) {
    AddRenderSystems(engine);
    // An early return leaves ui_ null, and the first two leave scene_ null as well, so Scene() and
    // Ui() may be called only while Ok() is true.
    if (!engine.GetSettings().Number("renderScale", kMinRenderScale, 1.0f, renderScale_, error_)) return;
    if (!target_.Build(dialect, error_)) return;
    scene_ = std::make_unique<SceneRenderer>(dialect, textures_, error_);
    if (!error_.empty()) return;
    ui_ = std::make_unique<UiRenderer>(dialect, textures_, FontCache::Of(engine), error_);
}

glm::ivec2 Renderer::SceneSize() const {
    // 1280x720 at 0.5 gives 640x360. The floor of 1 keeps a tiny window from rounding to a target
    // without pixels.
    auto side = [this](int pixels) { return std::max(1, int(std::lround(float(pixels) * renderScale_))); };
    return {side(viewport_.x), side(viewport_.y)};
}

void Renderer::OnRender(Engine& engine) {
    if (!Ok()) return;
    const auto& sorted = UiDrawList::Of(engine).Sorted();
    // Under a black screen neither the view nor the interface before it is
    // drawn, the window is cleared to its colour; the scene still makes its next
    // picture or program ready.
    std::optional<UiRenderer::Curtain> curtain = UiRenderer::FindCurtain(sorted, viewport_);
    glm::ivec2 sceneSize = SceneSize();
    target_.Bind(sceneSize);
    scene_->Draw(engine, sceneSize, !curtain);
    if (curtain) {
        SceneTarget::Unbind(viewport_);
        glClearColor(curtain->color.r, curtain->color.g, curtain->color.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        target_.StretchTo(viewport_);
    }
    // With a curtain, only the entries from its index on are drawn; without one, the whole list.
    ui_->Draw(std::span(sorted).subspan(curtain ? curtain->first : 0), viewport_);
}

void Renderer::Finish() const { glFinish(); }

}  // namespace engine
