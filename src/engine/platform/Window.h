#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

enum class GlDialect { Desktop, Es };  // OpenGL 3.3 core or OpenGL ES 3.0

struct WindowOptions {
    std::string title;
    glm::ivec2 size{1280, 720};
    GlDialect dialect = GlDialect::Desktop;
    bool hidden = false;  // tests and benchmarks draw without showing anything
};

// An SDL window with a current GL context (loaded through libepoxy).
// Resizable; F11 toggles desktop fullscreen through ToggleFullscreen().
class Window {
public:
    // Nothing, with `error` set, when no video driver or GL context is available.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 DrawableSize() const;  // pixels of the GL surface
    glm::ivec2 Size() const;          // window coordinates (mouse, touch)
    void Swap();
    void ToggleFullscreen();
    void SetPointerCaptured(bool captured);
    bool PointerCaptured() const { return captured_; }
    GlDialect Dialect() const { return dialect_; }
    // The context's GL_VERSION and GL_RENDERER, e.g. "OpenGL ES 3.2 Mesa 22.3.6 (llvmpipe ...)".
    std::string GlVersion() const;
    // The SDL video driver in use ("x11", "wayland", "offscreen", ...).
    static std::string VideoDriver();

private:
    Window(SDL_Window* window, void* context, GlDialect dialect) : window_(window), context_(context), dialect_(dialect) {}
    SDL_Window* window_;
    void* context_;
    GlDialect dialect_;
    bool captured_ = false;
};

}  // namespace engine
