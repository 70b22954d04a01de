#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/System.h"
#include "engine/platform/Window.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiRenderer.h"

namespace engine {

// Draws a frame when the engine renders: the 3D view, then the interface's
// draw list on top. The view is drawn at the render scale's share of the
// window's pixels along each side and stretched over the window; the
// interface always at the window's pixels. Needs a current GL context of
// `dialect`; pictures come from <contentDir>/images, fonts from the engine's
// FontCache. Problems with pictures are faults of the engine.
class Renderer : public System {
public:
    static constexpr float kMinRenderScale = 0.25f;
    // Reads the render scale from the engine's setting "renderScale" (1 without one).
    Renderer(Engine& engine, const std::string& contentDir, GlDialect dialect);
    // False (with Error()) when a shader did not build or "renderScale" is not a number from 0.25 to 1.
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    // The GL surface size in pixels; the interface is laid out in the same pixels.
    void SetViewport(glm::ivec2 size) { viewport_ = size; }
    glm::ivec2 Viewport() const { return viewport_; }
    // The share of the window's pixels along each side that the 3D view is drawn at,
    // kMinRenderScale to 1.
    void SetRenderScale(float scale) { renderScale_ = scale; }
    float RenderScale() const { return renderScale_; }
    // The pixels the 3D view is drawn at for the current viewport.
    glm::ivec2 SceneSize() const;
    void OnRender(Engine& engine) override;
    // Blocks until the GL has finished the frame (for measurements and pictures).
    void Finish() const;

    SceneRenderer& Scene() { return *scene_; }
    const UiRenderer& Ui() const { return *ui_; }

private:
    std::string error_;
    glm::ivec2 viewport_{1280, 720};
    float renderScale_ = 1.0f;
    SceneTarget target_;
    TextureCache textures_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
};

}  // namespace engine
