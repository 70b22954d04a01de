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
#include "support/SdlEvents.h"

namespace {

// Gives each test a window, a pump bound to the game's own roles and an empty Input. Tests push
// events into SDL's queue, let Pump carry them into the Input, and look at the result there.
class Pump : public ::testing::Test {
protected:
    // If an ASSERT fails here the test body is skipped but TearDown still runs, which is why that
    // one checks for a null window.
    void SetUp() override {
        std::string error;
        window = engine::Window::Open({"test", {320, 180}, engine::GlDialect::Desktop, true}, error);
        ASSERT_TRUE(window) << error;
        // The roles come from this registration, so it has to precede the pump that reads them.
        RegisterAllTypes(registry);
        pump = std::make_unique<engine::EventPump>(*window, registry.Roles());
        ASSERT_EQ(pump->Error(), "");
        // SDL's queue is shared by the whole process. Emptying it drops what opening the window
        // queued, so a test sees only its own events.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // A test may end with the pointer captured, as the one with the right button does.
        if (window) window->SetPointerCaptured(false);
    }
    // Points into the Input's own list, so use the result before the next Pump or EndFrame. Null
    // means no pointer has that id.
    const engine::Pointer* PointerAt(int id) const {
        for (const auto& p : input.Pointers())
            if (p.id == id) return &p;
        return nullptr;
    }

    // Members are destroyed in reverse, so the pump goes before the window and the registry it was
    // built from.
    engine::Registry registry;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::EventPump> pump;
    engine::Input input;
};

TEST_F(Pump, TheGamesKeysAndControllerButtonsPressItsRoles) {
    const std::pair<SDL_Keycode, const char*> keys[] = {{SDLK_e, "action"}, {SDLK_f, "talisman"}, {SDLK_ESCAPE, "pause"}};
    for (const auto& [key, role] : keys) {
        test::PushKey(key);
        ASSERT_TRUE(pump->Pump(input));
        EXPECT_TRUE(input.ButtonPressed("", role)) << role;
        // Ends the press, so that it cannot count for a later check.
        input.EndFrame();
    }
    const std::pair<SDL_GameControllerButton, const char*> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, "action"}, {SDL_CONTROLLER_BUTTON_X, "talisman"}, {SDL_CONTROLLER_BUTTON_START, "pause"}};
    for (const auto& [button, role] : buttons) {
        test::PushPadButton(button);
        ASSERT_TRUE(pump->Pump(input));
        EXPECT_TRUE(input.ButtonPressed("", role)) << role;
        input.EndFrame();
    }
    // Neither G nor the B button is bound by the game, so all three roles must stay up.
    test::PushKey(SDLK_g);
    test::PushPadButton(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(pump->Pump(input));
    for (const char* role : {"action", "talisman", "pause"}) EXPECT_FALSE(input.ButtonPressed("", role)) << role;
}

TEST_F(Pump, AnyRoleCanBeBoundAndUnknownNamesAreListed) {
    engine::InputRoles roles;
    // Each list holds one good and one unknown name: the unknown ones are joined into one error
    // and the good ones still work.
    roles.Add({.name = "jump", .keys = {"Space", "Nope"}, .padButtons = {"b", "z"}});
    engine::EventPump own(*window, roles);
    EXPECT_EQ(own.Error(), "input role 'jump': no key named 'Nope'; input role 'jump': no controller button named 'z'");
    test::PushKey(SDLK_SPACE);
    ASSERT_TRUE(own.Pump(input));
    EXPECT_TRUE(input.ButtonPressed("", "jump"));
    input.EndFrame();
    test::PushPadButton(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(own.Pump(input));
    EXPECT_TRUE(input.ButtonPressed("", "jump"));
}

TEST_F(Pump, FingersAreSeparatePointersInDrawablePixels) {
    glm::vec2 size = window->DrawableSize();
    // SDL gives finger positions as fractions of the window. In a drawable of 320 by 180 this one
    // lands at (80, 90).
    test::PushFinger(SDL_FINGERDOWN, 11, 0.25f, 0.5f);
    test::PushFinger(SDL_FINGERDOWN, 12, 0.75f, 0.5f);
    ASSERT_TRUE(pump->Pump(input));
    ASSERT_EQ(input.Pointers().size(), 2u);
    EXPECT_EQ(input.Pointers()[0].position, glm::vec2(0.25f, 0.5f) * size);
    EXPECT_EQ(input.Pointers()[1].position, glm::vec2(0.75f, 0.5f) * size);
    // The id is taken from the Input, so the test does not assume that it equals SDL's finger
    // number.
    int second = input.Pointers()[1].id;
    test::PushFinger(SDL_FINGERMOTION, 12, 0.5f, 0.25f);
    test::PushFinger(SDL_FINGERUP, 11, 0.25f, 0.5f);
    ASSERT_TRUE(pump->Pump(input));
    ASSERT_NE(PointerAt(second), nullptr);
    EXPECT_EQ(PointerAt(second)->position, glm::vec2(0.5f, 0.25f) * size);
    // The press position stays where the finger came down, although the finger has moved.
    EXPECT_EQ(PointerAt(second)->pressPosition, glm::vec2(0.75f, 0.5f) * size);
    // The lifted finger has to be gone once the frame ends, not before.
    input.EndFrame();
    EXPECT_EQ(input.Pointers().size(), 1u);
}

TEST_F(Pump, TheFreeMouseIsAFingerAndTheCapturedOneTheActionButton) {
    test::PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    ASSERT_TRUE(pump->Pump(input));
    ASSERT_EQ(input.Pointers().size(), 1u);
    EXPECT_TRUE(input.Pointers()[0].down);
    test::PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20);
    ASSERT_TRUE(pump->Pump(input));
    input.EndFrame();
    EXPECT_TRUE(input.Pointers().empty());
    test::PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20);  // captures the pointer
    // Pushed after the right button and read in the same Pump: the capture must already hold when
    // this press is handled, or it would become a pointer.
    test::PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    ASSERT_TRUE(pump->Pump(input));
    EXPECT_TRUE(window->PointerCaptured());
    EXPECT_TRUE(input.ButtonPressed("", "action"));
    EXPECT_TRUE(input.Pointers().empty());
}

TEST_F(Pump, ClosingTheWindowEndsThePump) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    test::PushEvent(quit);
    // False is how the pump tells its caller to stop.
    EXPECT_FALSE(pump->Pump(input));
}

}  // namespace
