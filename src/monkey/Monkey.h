#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
class Engine;
class Widget;
}  // namespace engine

// A random but plausible player: before each frame it writes fingers, keys and
// look movement into the engine's Input exactly as the window's event pump
// would, so they reach the game through its widgets. One finger walks on the
// joystick, one drags the look field, one taps buttons (the menus', pause,
// resume, exit) or the bare screen, and sliders are dragged; now and then keys
// walk, look and press the game's input roles. Its choices come from a random
// stream of its own, so the game's random source draws what it would anyway.
class Monkey {
public:
    explicit Monkey(uint64_t seed) : random_(seed) {}
    // Call before each Engine::Step.
    void BeforeFrame(engine::Engine& engine);
    // A new engine: every finger is up again.
    void Reset();

private:
    struct Finger {
        int id = 0;
        bool down = false;
        int framesLeft = 0;
        glm::vec2 at{0.0f};
        glm::vec2 velocity{0.0f};  // pixels a frame
    };
    enum class Kind { Joystick, Look, Button, PauseButton, ExitButton, Slider };
    struct Target {
        Kind kind;
        glm::vec2 min, size;
    };

    // The visible widgets, gathered at most once a frame, when a finger needs one.
    void Gather(engine::Engine& engine);
    static std::optional<Kind> KindOf(const engine::Widget& widget);
    const Target* Pick(engine::Engine& engine, Kind kind);
    void Walk(engine::Engine& engine);
    void Look(engine::Engine& engine);
    void Tap(engine::Engine& engine);
    void Keys(engine::Engine& engine);
    // Moves a held finger on by its velocity, lifting it when its time is up.
    void Hold(engine::Engine& engine, Finger& finger);
    void Press(engine::Engine& engine, Finger& finger, glm::vec2 at, int frames, glm::vec2 velocity);

    bool Chance(int perThousand) { return random_.Range(0, 1000) < perThousand; }
    float Uniform(float low, float high) { return low + (high - low) * float(random_.Range(0, 10001)) / 10000.0f; }
    glm::vec2 Inside(const Target& target);

    engine::Random random_;
    std::vector<Target> targets_;
    bool gathered_ = false;
    Finger walk_{11};
    Finger look_{12};
    Finger tap_{13};
    glm::vec2 keyAxis_{0.0f};
    int keyFrames_ = 0;
};
