/*
 * Drains SDL's event queue into Input calls, then samples what is held rather than signalled: move
 * keys and sticks, read once per pump. Presses of keys and controller buttons are matched by code
 * against lists the constructor resolved from the role names. Mouse and fingers share one range of
 * pointer ids, and `mouseDown_` and `fingers_` remember which are down, so a move or release is
 * passed on only for a pointer whose press was. Whether the window has captured the pointer
 * decides if the mouse acts as a pointer or as look and click.
 */
#include "engine/platform/EventPump.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/InputRoles.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {

constexpr int kMousePointer = 0;
constexpr float kStickDeadZone = 0.2f;

// Only shortens: a half-tilted stick stays half, and a zero vector is never divided by its length.
glm::vec2 ClampUnit(glm::vec2 v) {
    float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

}  // namespace

EventPump::EventPump(Window& window, const InputRoles& roles) : window_(window) {
    auto unknown = [&](const InputRole& role, const std::string& what, const std::string& name) {
        error_ += (error_.empty() ? "" : "; ") + ("input role '" + role.name + "': no " + what + " named '" + name + "'");
    };
    // Names become codes once, here. A role with two keys gives two entries, and an unknown name
    // is noted without stopping the rest from binding.
    for (const InputRole& role : roles.All()) {
        for (const std::string& key : role.keys) {
            SDL_Keycode code = SDL_GetKeyFromName(key.c_str());
            if (code == SDLK_UNKNOWN) unknown(role, "key", key);
            else keyRoles_.emplace_back(code, role.name);
        }
        for (const std::string& button : role.padButtons) {
            SDL_GameControllerButton code = SDL_GameControllerGetButtonFromString(button.c_str());
            if (code == SDL_CONTROLLER_BUTTON_INVALID) unknown(role, "controller button", button);
            else padRoles_.emplace_back(code, role.name);
        }
        if (role.capturedClick) clickRoles_.push_back(role.name);
    }
}

EventPump::~EventPump() {
    if (pad_) SDL_GameControllerClose(pad_);
}

bool EventPump::Pump(Input& input) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, input, open);
    glm::vec2 keys = MoveFromKeys();
    // Held keys win over the stick. Opposite keys cancel to zero, so A and D together leave the
    // move to the stick.
    input.SetMoveAxis(keys != glm::vec2(0.0f) ? keys : Stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY));
    input.AddLook(Stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY) * kStickLookPixels);
    input.SetScreenSize(glm::vec2(window_.DrawableSize()));
    return open;
}

void EventPump::Handle(const SDL_Event& event, Input& input, bool& open) {
    switch (event.type) {
    case SDL_QUIT: open = false; break;
    case SDL_KEYDOWN: Key(event.key.keysym.sym, event.key.repeat != 0, input); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: MouseButton(event, input); break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come as finger events
        // SDL's y grows downwards; negated, moving the mouse up looks the same way as pushing the
        // stick up.
        if (window_.PointerCaptured()) input.AddLook({float(event.motion.xrel), -float(event.motion.yrel)});
        else if (mouseDown_) input.PointerMove(kMousePointer, ToPixels({event.motion.x, event.motion.y}));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: Finger(event, input); break;
    case SDL_CONTROLLERDEVICEADDED:
        // The first controller is kept and others are ignored while it is open. `which` is a
        // device index here but an instance id on removal, hence the different lookup there.
        if (!pad_) pad_ = SDL_GameControllerOpen(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (pad_ && SDL_GameControllerFromInstanceID(event.cdevice.which) == pad_) {
            SDL_GameControllerClose(pad_);
            pad_ = nullptr;
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN: PressBound(padRoles_, event.cbutton.button, input); break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) window_.SetPointerCaptured(false);
        break;
    default: break;
    }
}

void EventPump::Key(int key, bool repeat, Input& input) {
    // A held key presses its roles once, and F11 does not flip the window back and forth.
    if (repeat) return;
    if (key == SDLK_F11) window_.ToggleFullscreen();
    if (key == SDLK_ESCAPE) window_.SetPointerCaptured(false);  // a menu it opens wants a free pointer
    PressBound(keyRoles_, key, input);
}

void EventPump::PressBound(const std::vector<std::pair<int, std::string>>& bindings, int code, Input& input) {
    // No stop at the first match: one code may be bound to several roles.
    for (const auto& [bound, role] : bindings)
        if (bound == code) input.PressButton(role);
}

void EventPump::MouseButton(const SDL_Event& event, Input& input) {
    if (event.button.which == SDL_TOUCH_MOUSEID) return;
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button.button == SDL_BUTTON_RIGHT) {
        if (down) {
            // Lifted before capturing, because the left button's release is swallowed while
            // captured and the pointer would stay down.
            if (mouseDown_) input.PointerUp(kMousePointer);
            mouseDown_ = false;
            window_.SetPointerCaptured(!window_.PointerCaptured());
        }
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    if (window_.PointerCaptured()) {
        if (down)
            for (const std::string& role : clickRoles_) input.PressButton(role);
        return;
    }
    glm::vec2 at = ToPixels({event.button.x, event.button.y});
    // A press made while captured never set `mouseDown_`, so if Esc frees the pointer before the
    // release, no stray PointerUp is sent.
    if (down && !mouseDown_) input.PointerDown(kMousePointer, at);
    if (!down && mouseDown_) input.PointerUp(kMousePointer);
    mouseDown_ = down;
}

void EventPump::Finger(const SDL_Event& event, Input& input) {
    // SDL gives finger positions as fractions of the window, so they scale straight to pixels: 0.5
    // across 1280 is 640.
    glm::vec2 at = glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(window_.DrawableSize());
    auto it = fingers_.find(event.tfinger.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        // Pointer ids count upwards and are not handed out again; a repeated down for a known
        // finger keeps its id.
        if (it == fingers_.end()) it = fingers_.emplace(event.tfinger.fingerId, nextFinger_++).first;
        input.PointerDown(it->second, at);
    } else if (it != fingers_.end()) {
        if (event.type == SDL_FINGERMOTION) {
            input.PointerMove(it->second, at);
        } else {
            input.PointerUp(it->second);
            fingers_.erase(it);
        }
    }
}

glm::vec2 EventPump::MoveFromKeys() const {
    // SDL refreshes this array as events are processed, so it is read after the queue is drained.
    // Scancodes name key positions, so WASD stays in place on other layouts, unlike the role keys,
    // which follow the layout.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    auto held = [&](SDL_Scancode a, SDL_Scancode b) { return keys[a] || keys[b] ? 1.0f : 0.0f; };
    glm::vec2 axis{held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) - held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT),
                   held(SDL_SCANCODE_W, SDL_SCANCODE_UP) - held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN)};
    // W and D give (1, 1), shortened to about (0.71, 0.71), so diagonals are no faster.
    return ClampUnit(axis);
}

glm::vec2 EventPump::Stick(int xAxis, int yAxis) const {
    if (!pad_) return glm::vec2(0.0f);
    auto read = [&](int axis) {
        return float(SDL_GameControllerGetAxis(pad_, SDL_GameControllerAxis(axis))) / 32767.0f;
    };
    glm::vec2 v{read(xAxis), -read(yAxis)};  // pushing the stick up is +y
    float length = glm::length(v);
    if (length < kStickDeadZone) return glm::vec2(0.0f);
    // Stretches the tilt beyond the dead zone over 0 to 1, so motion starts from nothing instead
    // of jumping: 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5. The direction is kept, and corners beyond a
    // full tilt are clamped.
    return ClampUnit(v * ((length - kStickDeadZone) / (1.0f - kStickDeadZone) / length));
}

glm::vec2 EventPump::ToPixels(glm::vec2 windowPoint) const {
    // On a high-density screen the surface has more pixels than the window has units: 2560 over
    // 1280 doubles the point. The floor of 1 prevents a division by zero.
    glm::vec2 scale = glm::vec2(window_.DrawableSize()) / glm::max(glm::vec2(window_.Size()), glm::vec2(1.0f));
    return windowPoint * scale;
}

}  // namespace engine
