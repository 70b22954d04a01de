// The window's events reach the game through the engine's one Input: keys and
// controller buttons press the buttons by the roles the game bound them to,
// fingers and the free mouse are pointers in drawable pixels, the right
// button captures the pointer for looking.
#include <gtest/gtest.h>

#include <SDL.h>

#include "GameTypes.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Window.h"

namespace {

class Pump : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = engine::Window::Open({"test", {320, 180}, engine::GlDialect::Desktop, true}, error);
        ASSERT_TRUE(window) << error;
        RegisterAllTypes(registry);
        pump = std::make_unique<engine::EventPump>(*window, registry.Roles());
        ASSERT_EQ(pump->Error(), "");
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        if (window) window->SetPointerCaptured(false);
    }
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
    }
    static void PadButton(SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = Uint8(button);
        Push(e);
    }
    static void Mouse(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    const engine::Pointer* PointerAt(int id) const {
        for (const auto& p : input.Pointers())
            if (p.id == id) return &p;
        return nullptr;
    }

    engine::Registry registry;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::EventPump> pump;
    engine::Input input;
};

TEST_F(Pump, TheGamesKeysAndControllerButtonsPressItsRoles) {
    const std::pair<SDL_Keycode, const char*> keys[] = {{SDLK_e, "action"}, {SDLK_f, "talisman"}, {SDLK_ESCAPE, "pause"}};
    for (const auto& [key, role] : keys) {
        Key(key);
        ASSERT_TRUE(pump->Pump(input));
        EXPECT_TRUE(input.ButtonPressed("", role)) << role;
        input.EndFrame();
    }
    const std::pair<SDL_GameControllerButton, const char*> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, "action"}, {SDL_CONTROLLER_BUTTON_X, "talisman"}, {SDL_CONTROLLER_BUTTON_START, "pause"}};
    for (const auto& [button, role] : buttons) {
        PadButton(button);
        ASSERT_TRUE(pump->Pump(input));
        EXPECT_TRUE(input.ButtonPressed("", role)) << role;
        input.EndFrame();
    }
    Key(SDLK_g);
    PadButton(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(pump->Pump(input));
    for (const char* role : {"action", "talisman", "pause"}) EXPECT_FALSE(input.ButtonPressed("", role)) << role;
}

TEST_F(Pump, AnyRoleCanBeBoundAndUnknownNamesAreListed) {
    engine::InputRoles roles;
    roles.Add({.name = "jump", .keys = {"Space", "Nope"}, .padButtons = {"b", "z"}});
    engine::EventPump own(*window, roles);
    EXPECT_EQ(own.Error(), "input role 'jump': no key named 'Nope'; input role 'jump': no controller button named 'z'");
    Key(SDLK_SPACE);
    ASSERT_TRUE(own.Pump(input));
    EXPECT_TRUE(input.ButtonPressed("", "jump"));
    input.EndFrame();
    PadButton(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(own.Pump(input));
    EXPECT_TRUE(input.ButtonPressed("", "jump"));
}

TEST_F(Pump, FingersAreSeparatePointersInDrawablePixels) {
    glm::vec2 size = window->DrawableSize();
    Finger(SDL_FINGERDOWN, 11, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 12, 0.75f, 0.5f);
    ASSERT_TRUE(pump->Pump(input));
    ASSERT_EQ(input.Pointers().size(), 2u);
    EXPECT_EQ(input.Pointers()[0].position, glm::vec2(0.25f, 0.5f) * size);
    EXPECT_EQ(input.Pointers()[1].position, glm::vec2(0.75f, 0.5f) * size);
    int second = input.Pointers()[1].id;
    Finger(SDL_FINGERMOTION, 12, 0.5f, 0.25f);
    Finger(SDL_FINGERUP, 11, 0.25f, 0.5f);
    ASSERT_TRUE(pump->Pump(input));
    ASSERT_NE(PointerAt(second), nullptr);
    EXPECT_EQ(PointerAt(second)->position, glm::vec2(0.5f, 0.25f) * size);
    EXPECT_EQ(PointerAt(second)->pressPosition, glm::vec2(0.75f, 0.5f) * size);
    input.EndFrame();
    EXPECT_EQ(input.Pointers().size(), 1u);
}

TEST_F(Pump, TheFreeMouseIsAFingerAndTheCapturedOneTheActionButton) {
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    ASSERT_TRUE(pump->Pump(input));
    ASSERT_EQ(input.Pointers().size(), 1u);
    EXPECT_TRUE(input.Pointers()[0].down);
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20);
    ASSERT_TRUE(pump->Pump(input));
    input.EndFrame();
    EXPECT_TRUE(input.Pointers().empty());
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20);  // captures the pointer
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    ASSERT_TRUE(pump->Pump(input));
    EXPECT_TRUE(window->PointerCaptured());
    EXPECT_TRUE(input.ButtonPressed("", "action"));
    EXPECT_TRUE(input.Pointers().empty());
}

TEST_F(Pump, ClosingTheWindowEndsThePump) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(pump->Pump(input));
}

}  // namespace
