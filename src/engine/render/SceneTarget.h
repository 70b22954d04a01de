#pragma once
#include <glm/glm.hpp>

namespace engine {

// An offscreen colour and depth buffer that the 3D view is drawn into at fewer
// pixels than the window has, then stretched over the window with linear
// filtering (the interface is drawn on top at the window's own pixels).
// Plain renderbuffers and a framebuffer blit: OpenGL 3.3 and OpenGL ES 3.0 alike.
class SceneTarget {
public:
    SceneTarget() = default;
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;
    ~SceneTarget();

    // Makes the buffers `size` pixels (on first use or when the size changes) and draws into them.
    void Bind(glm::ivec2 size);
    // Stretches what was drawn over the window's `window` pixels and draws into the window again.
    void StretchTo(glm::ivec2 window) const;

private:
    void Release();
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0, 0};
};

}  // namespace engine
