#pragma once
#include <glm/glm.hpp>

namespace engine {

// An offscreen colour and depth buffer that the 3D view is drawn into at fewer
// pixels than the window has, then stretched over the window with linear
// filtering (the interface is drawn on top at the window's own pixels). The
// colour is a texture that the interface's picture program draws over the
// window, not a framebuffer blit: a software driver builds a blit's code
// afresh in every process, while a program's comes from its shader cache.
// OpenGL 3.3 and OpenGL ES 3.0 alike.
class SceneTarget {
public:
    SceneTarget() = default;
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;
    ~SceneTarget();

    // Makes the buffers `size` pixels (on first use or when the size changes) and draws into them.
    void Bind(glm::ivec2 size);
    // Draws into the window's `window` pixels again.
    static void Unbind(glm::ivec2 window);
    // What was drawn, its first row the bottom one.
    unsigned Texture() const { return texture_; }

private:
    void Release();
    unsigned framebuffer_ = 0, texture_ = 0, depth_ = 0;
    glm::ivec2 size_{0, 0};
};

}  // namespace engine
