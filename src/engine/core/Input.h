#pragma once
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One finger (or the mouse) on the screen, in pixels from the top-left corner.
struct Pointer {
    int id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool claimed = false;  // taken by a widget when pressed; others leave it alone
};

// Everything a player does, gathered before the frame step. The window
// front-end, the gamepad and the scenario player all write here; the widgets
// (joystick, touch field, buttons) read from here, so the game has one input path.
class Input {
public:
    // Room for a few presses a frame, with names of up to 32 bytes, from the start.
    Input() : pressedButtons_(4) {
        for (std::string& name : pressedButtons_) name.reserve(32);
    }

    void PointerDown(int id, glm::vec2 position);
    void PointerMove(int id, glm::vec2 position);
    void PointerUp(int id);

    // Keyboard, gamepad stick or scenario holding the joystick; unit range.
    void SetMoveAxis(glm::vec2 axis) { moveAxis_ = axis; }
    glm::vec2 MoveAxis() const { return moveAxis_; }
    // Mouse, right stick or scenario dragging the look field, in pixels this frame.
    void AddLook(glm::vec2 pixels) { look_ += pixels; }
    glm::vec2 Look() const { return look_; }
    // A press of the button whose object name or input role is `name`.
    void PressButton(std::string_view name);
    bool ButtonPressed(std::string_view name, std::string_view role) const;
    // This frame's presses, in the order they came.
    std::span<const std::string> PressedButtons() const { return {pressedButtons_.data(), pressed_}; }

    std::vector<Pointer>& Pointers() { return pointers_; }
    const std::vector<Pointer>& Pointers() const { return pointers_; }

    glm::vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(glm::vec2 size) { screenSize_ = size; }

    // Something covering the screen takes this frame's input: every pointer is
    // claimed, button presses and look movement are dropped.
    void TakeAll();

    // Forgets this frame's presses, releases and look movement.
    void EndFrame();

private:
    std::vector<Pointer> pointers_;
    // Kept from frame to frame with their strings' room: the first `pressed_` are this frame's.
    std::vector<std::string> pressedButtons_;
    size_t pressed_ = 0;
    glm::vec2 moveAxis_{0.0f};
    glm::vec2 look_{0.0f};
    glm::vec2 screenSize_{1280.0f, 720.0f};
};

}  // namespace engine
