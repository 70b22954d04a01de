#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/UnitSquare.h"

namespace engine {

// An offscreen colour and depth buffer that the 3D view is drawn into (at the
// render scale's share of the window's pixels), then stretched over the window
// with linear filtering, or copied pixel for pixel at the window's own size; the
// interface is drawn on top at the window's own pixels. The stretch is a
// textured rectangle with nothing else on: with a window that has no depth
// buffer and (on desktop GL) a picture laid out as the window's pixels are,
// Mesa's software driver draws it on its fast path, well under half the cost of
// a framebuffer blit. OpenGL 3.3 and OpenGL ES 3.0 alike.
class SceneTarget {
public:
    SceneTarget() = default;  // needs a current GL context
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;
    ~SceneTarget();

    // Builds the stretching program; false with `error` when it does not build.
    bool Build(GlDialect dialect, std::string& error);
    // Makes the buffers `size` pixels (on first use or when the size changes) and draws into them.
    void Bind(glm::ivec2 size);
    // Stretches what was drawn over the window's `window` pixels and draws into the window again.
    void StretchTo(glm::ivec2 window);
    // Draws into the window's `window` pixels again, leaving them as they are.
    static void Unbind(glm::ivec2 window);

private:
    void Release();
    GlDialect dialect_ = GlDialect::Desktop;
    ShaderProgram stretch_;
    UnitSquare square_;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    int filter_ = 0;  // the colour picture's current filter
    glm::ivec2 size_{0, 0};
};

}  // namespace engine
