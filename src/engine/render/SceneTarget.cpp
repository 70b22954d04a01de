/*
 * Keeps one framebuffer with a colour texture and a depth renderbuffer, remade only when the
 * requested size changes. Build comes first: it makes the stretching program and records the
 * dialect by which Bind picks the texture format. A frame then goes Bind, drawing, StretchTo,
 * which returns to the window's framebuffer before drawing the colour texture over it.
 */
#include "engine/render/SceneTarget.h"

#include <epoxy/gl.h>

#include "engine/render/Shaders.h"

namespace engine {

SceneTarget::~SceneTarget() { Release(); }

bool SceneTarget::Build(GlDialect dialect, std::string& error) {
    dialect_ = dialect;
    if (!stretch_.Build("stretch", shaders::kStretchVertex, shaders::kStretchFragment, dialect, error)) return false;
    stretch_.Use();
    // The sampler reads unit 0, where StretchTo binds the picture; the program keeps the value, so
    // setting it once is enough.
    glUniform1i(stretch_.Location("uScene"), 0);
    return true;
}

void SceneTarget::Release() {
    // GL ignores the name 0 here, so releasing before the first Bind is harmless.
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    // A new texture starts with GL's default filters, so the next StretchTo has to set them again.
    filter_ = 0;
}

void SceneTarget::Bind(glm::ivec2 size) {
    if (size != size_) {
        Release();
        size_ = size;
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        // Desktop GL lets the driver keep the picture in the window's own
        // blue-green-red order, which its fast path needs; ES has no such choice.
        if (dialect_ == GlDialect::Desktop)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // GL's default minifying filter wants mipmaps; capping the levels at 0 makes the texture
        // complete without them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size.x, size.y);
}

void SceneTarget::Unbind(glm::ivec2 window) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.x, window.y);
}

void SceneTarget::StretchTo(glm::ivec2 window) {
    Unbind(window);
    glDisable(GL_BLEND);  // the picture replaces the window's pixels, whatever alpha it holds
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    // At the window's size each pixel is copied as it is.
    int filter = size_ == window ? GL_NEAREST : GL_LINEAR;
    // The filter is stored in the texture, so it is set only on a change: a 960x540 picture in a
    // 1920x1080 window gets GL_LINEAR once.
    if (filter != filter_) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        filter_ = filter;
    }
    stretch_.Use();
    square_.Bind();
    square_.Draw();
    glBindVertexArray(0);
}

}  // namespace engine
