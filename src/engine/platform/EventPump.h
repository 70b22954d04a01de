#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Input;
class Window;

// Turns SDL's events into the engine's Input, once per drawn frame:
//  - fingers are pointers (any number at once: joystick, look field, buttons);
//  - the mouse is one more finger while the pointer is free;
//  - the right mouse button captures the pointer (relative mode): mouse motion
//    then turns the view and the left button is the action button; Esc (which
//    also presses "pause"), the right button again or losing focus free it;
//  - WASD / arrows move, E action, F talisman, Esc pause, F11 fullscreen;
//  - a game controller: left stick moves, right stick looks, A action,
//    X talisman, Start pause.
class EventPump {
public:
    explicit EventPump(Window& window) : window_(window) {}
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Feeds every waiting event to `input`; false once the window is closed.
    bool Pump(Input& input);

    // Look speed of a fully tilted right stick, pixels per pump.
    static constexpr float kStickLookPixels = 12.0f;

private:
    void Handle(const SDL_Event& event, Input& input, bool& open);
    void Key(int key, bool repeat, Input& input);
    void MouseButton(const SDL_Event& event, Input& input);
    void Finger(const SDL_Event& event, Input& input);
    glm::vec2 MoveFromKeys() const;
    glm::vec2 Stick(int xAxis, int yAxis) const;
    glm::vec2 ToPixels(glm::vec2 windowPoint) const;

    Window& window_;
    std::map<int64_t, int> fingers_;  // SDL finger id -> pointer id
    int nextFinger_ = 1;              // pointer 0 is the mouse
    bool mouseDown_ = false;
    _SDL_GameController* pad_ = nullptr;
};

}  // namespace engine
