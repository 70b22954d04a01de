/*
 * Opens a window, attaches a renderer to a session, and then either plays in real time or takes
 * one screenshot. Play turns elapsed wall time into fixed steps and draws once per round; the
 * screenshot path steps without drawing until its moment and draws a single frame. The window
 * opens first because the renderer needs its GL dialect. Exit code 2 means that something did not
 * start, 1 that the screenshot, trace or recording could not be written.
 */
#include "app/WindowRunner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/Session.h"
#include "autoplay/PlaySummary.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/SdlUrlOpener.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

namespace {

constexpr const char* kTitle = "Mireva";
constexpr int kMaxStepsPerDraw = 4;  // after a stall the game slows down rather than leaps

// Tells an offscreen driver asked for through the environment from one SDL fell back to for want
// of a display.
bool ForcedOffscreen() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::string(driver) == "offscreen";
}

void DrawFrame(engine::Engine& engine, engine::Renderer& renderer, engine::Window& window) {
    // The size is asked for at each draw, so a resized window is followed.
    renderer.SetViewport(window.DrawableSize());
    engine.Render();
}

int TakeScreenshot(const CommandLine& options, Session& session, engine::Renderer& renderer, engine::Window& window) {
    engine::Engine& engine = session.GetEngine();
    double at = *options.screenshotAt;
    // No event pump runs here, so the input gets the screen size by hand before each frame. The
    // session can finish before the requested time; the picture then shows its last state.
    while (session.RunSeconds() + 1e-9 < at && !session.Finished()) {
        engine.GetInput().SetScreenSize(glm::vec2(window.DrawableSize()));
        session.Frame();
    }
    DrawFrame(engine, renderer, window);
    std::string error;
    glm::ivec2 size = window.DrawableSize();
    // Saved with no swap after the drawing, since a swap leaves the contents of an OpenGL back
    // buffer undefined.
    if (!engine::SaveScreenshot(options.screenshot, size, error)) {
        std::fprintf(stderr, "mireva: %s\n", error.c_str());
        return 1;
    }
    // Emitted before the session ends, so that the final flush still writes the event out.
    engine.GetTrace().Emit("screenshot", {{"file", options.screenshot}, {"width", size.x}, {"height", size.y}});
    std::printf("screenshot %s (%dx%d) at %.3f s\n", options.screenshot.c_str(), size.x, size.y, engine.GetTime().time);
    return session.End() ? 0 : 1;
}

int Play(const CommandLine& options, Session& session, engine::Window& window) {
    engine::Engine& engine = session.GetEngine();
    auto* renderer = engine.GetSystem<engine::Renderer>();
    engine::EventPump pump(window, engine.GetRegistry().Roles());
    if (!pump.Error().empty()) {
        std::fprintf(stderr, "mireva: %s\n", pump.Error().c_str());
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    const double step = engine.GetTime().fixedStep;
    // Wall time not yet played. With a step of 0.02, a round that took 0.05 s plays two frames and
    // carries 0.01 over to the next.
    double owed = 0.0;
    auto last = Clock::now();
    engine::Input unused;  // a replay's frames take no input from the window
    // A bot's game in the window ends with the summary a headless one prints.
    std::optional<autoplay::PlaySummary> summary;
    if (const autoplay::Autoplay* bot = session.Bot()) summary.emplace(engine, *bot);
    // Checked before every step: a run ends on its last frame, not on the last of a draw's steps.
    auto going = [&] { return !session.Finished() && (!options.until || session.RunSeconds() + 1e-9 < *options.until); };
    while (going()) {
        if (!pump.Pump(session.Replaying() ? unused : engine.GetInput())) break;
        // No session frame uses this input, so its frame is ended here instead.
        unused.EndFrame();
        auto now = Clock::now();
        owed += std::chrono::duration<double>(now - last).count();
        last = now;
        int steps = 0;
        while (owed >= step && steps < kMaxStepsPerDraw && going()) {
            session.Frame();
            owed -= step;
            ++steps;
        }
        // Time beyond the cap is dropped: after a stall of 1 s with a step of 0.02, 0.08 s are
        // played and the rest is forgotten. Kept, it would force full rounds until the game caught
        // up.
        if (steps == kMaxStepsPerDraw) owed = 0.0;
        DrawFrame(engine, *renderer, window);
        window.Swap();
    }
    if (summary) std::printf("%s", summary->Text().c_str());
    return session.End() ? 0 : 1;
}

}  // namespace

int RunWindow(const CommandLine& options) {
    bool screenshot = !options.screenshot.empty();
    // A screenshot with --headless needs no display: draw offscreen.
    if (screenshot && options.headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SDL reads the driver variable when its video starts, so it has to be set before the window
    // opens.
    std::string error;
    engine::WindowOptions windowOptions;
    windowOptions.title = kTitle;
    windowOptions.hidden = screenshot;
    if (options.windowSize) windowOptions.size = {options.windowSize->first, options.windowSize->second};
    auto window = engine::Window::Open(windowOptions, error);
    // An offscreen window that nobody asked for would play unseen, so it counts as no display.
    bool noDisplay = window && !screenshot && engine::Window::VideoDriver() == "offscreen" && !ForcedOffscreen();
    if (!window || noDisplay) {
        std::fprintf(stderr, "mireva: no display to open a window on (%s); run with --headless\n",
                     window ? "only SDL's offscreen driver is available" : error.c_str());
        return 2;
    }
    engine::SdlUrlOpener urlOpener;  // outlives the session that uses it
    // Locals go in reverse order: the session with its engine and renderer is destroyed before the
    // window whose GL context the renderer draws with.
    Session session(options);
    if (!session.Ok()) return 2;
    engine::Engine& engine = session.GetEngine();
    auto& renderer = engine.AddSystem<engine::Renderer>(engine, options.contentDir, window->Dialect());
    if (!renderer.Ok()) {
        std::fprintf(stderr, "mireva: %s\n", renderer.Error().c_str());
        return 2;
    }
    // Switched on only once the renderer is known to work.
    engine.SetRenderingEnabled(true);
    // A screenshot run is a test: it traces web addresses without opening them.
    if (!screenshot) engine.SetUrlOpener(&urlOpener);
    engine.Log("window: " + engine::Window::VideoDriver() + ", " + window->GlVersion());
    return screenshot ? TakeScreenshot(options, session, renderer, *window) : Play(options, session, *window);
}
