#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <utility>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Input;
class InputRoles;
class Window;

// Turns SDL's events into the engine's Input, once per drawn frame:
//  - fingers are pointers (any number at once: joystick, look field, buttons);
//  - the mouse is one more finger while the pointer is free;
//  - the right mouse button captures the pointer (relative mode): mouse motion
//    then turns the view and the left button is the action button; Esc (which
//    presses its roles too), the right button again or losing focus free it;
//  - WASD / arrows move, F11 toggles fullscreen;
//  - a game controller: left stick moves, right stick looks;
//  - keys, controller buttons and the captured left button press the input
//    roles the game bound them to.
class EventPump {
public:
    // Names in `roles` that SDL does not know are listed in Error().
    EventPump(Window& window, const InputRoles& roles);
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Empty, or the key and button names of the roles that name nothing.
    const std::string& Error() const { return error_; }

    // Feeds every waiting event to `input`; false once the window is closed.
    bool Pump(Input& input);

    // Look speed of a fully tilted right stick, pixels per pump.
    static constexpr float kStickLookPixels = 12.0f;

private:
    void Handle(const SDL_Event& event, Input& input, bool& open);
    void Key(int key, bool repeat, Input& input);
    static void PressBound(const std::vector<std::pair<int, std::string>>& bindings, int code, Input& input);
    void MouseButton(const SDL_Event& event, Input& input);
    void Finger(const SDL_Event& event, Input& input);
    glm::vec2 MoveFromKeys() const;
    glm::vec2 Stick(int xAxis, int yAxis) const;
    glm::vec2 ToPixels(glm::vec2 windowPoint) const;

    Window& window_;
    std::vector<std::pair<int, std::string>> keyRoles_;  // SDL key code -> role
    std::vector<std::pair<int, std::string>> padRoles_;  // SDL controller button -> role
    std::vector<std::string> clickRoles_;                // the captured left button's roles
    std::string error_;
    std::map<int64_t, int> fingers_;  // SDL finger id -> pointer id
    int nextFinger_ = 1;              // pointer 0 is the mouse
    bool mouseDown_ = false;
    _SDL_GameController* pad_ = nullptr;
};

}  // namespace engine
