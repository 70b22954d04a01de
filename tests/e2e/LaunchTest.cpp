// The real content, headless, played the way a person would: walk and look
// in the try-out room, open the pause menu with the gear, change the
// sensitivity on the slider, resume, then exit and watch the game restart.
#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include "app/Session.h"
#include "engine/audio/AudioSystem.h"
#include "engine/fps/FirstPersonController.h"
#include "audio/Subtitulos.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/Fade.h"
#include "engine/ui/Slider.h"

namespace {

// Plays the Sandbox level headless, one frame at a time: touches, buttons and axes go into the
// engine's input, frames are run, and the outcome is judged by the trace's events and the live
// objects. Each test gets its own session from the fixture, so event counts start anew and no test
// sees another's pause, sensitivity or position. Effects are checked only after at least one frame
// has followed the input.
class Launch : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto options = CommandLine::Parse({"--headless", "--seed", "1", "--level", "Sandbox"}, error);
        ASSERT_TRUE(options) << error;
        session_ = std::make_unique<Session>(*options);
        ASSERT_TRUE(session_->Ok());
        // Count reads events back from memory, so this is set before the first frame is run.
        E().GetTrace().KeepInMemory(true);
    }
    engine::Engine& E() { return session_->GetEngine(); }
    engine::Input& In() { return E().GetInput(); }
    // The tests take 60 frames as one second of play.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) session_->Frame();
    }
    // Looked up afresh on each call, because the restart replaces the body and an old reference
    // would not follow it.
    engine::GameObject& Player() {
        engine::GameObject* p = E().FindWithTag("Player");
        if (!p) throw std::runtime_error("no active player body");
        return *p;
    }
    // Counts events of one kind whose fields include every pair in match; extra fields are
    // ignored, and an empty match counts the whole kind. The contains test must come before e[k],
    // since a const json object may not be indexed by a key it lacks.
    size_t Count(const std::string& kind, const nlohmann::json& match = nlohmann::json::object()) const {
        size_t n = 0;
        for (const auto& e : session_->GetEngine().GetTrace().Events()) {
            if (e["kind"] != kind) continue;
            bool all = true;
            for (auto& [k, v] : match.items()) all = all && e.contains(k) && e[k] == v;
            n += all;
        }
        return n;
    }
    // glm::yaw comes from an arcsine, so this reads true only within 90 degrees either side of
    // zero; the tests stay below 60.
    float Yaw() { return glm::degrees(glm::yaw(Player().transform.localRotation)); }
    // A finger down and up at `fraction` across the object's rect.
    void Tap(const std::string& name, float fraction) {
        const engine::Rect& r = E().FindByName(name)->GetComponent<engine::RectTransform>()->ScreenRect();
        // The fraction runs along the width, at half the height: 0.5 is the centre, 0.999 just
        // inside the right end.
        glm::vec2 at = r.min + glm::vec2(r.size.x * fraction, r.size.y * 0.5f);
        In().PointerDown(7, at);
        // A frame runs between down and up so that the press is handled before the release.
        Frames(1);
        In().PointerUp(7);
        Frames(1);
    }

    std::unique_ptr<Session> session_;
};

TEST_F(Launch, WalkPauseChangeSensitivityResumeExitAndRestart) {
    Frames(3);
    ASSERT_EQ(Count("scene_loaded", {{"scene", "Launch"}}), 1u);
    ASSERT_EQ(Count("scene_loaded", {{"scene", "Sandbox"}}), 1u);
    EXPECT_EQ(Count("pause_menu_available", {{"available", true}}), 1u) << "the room's starter put us into play";

    glm::vec3 start = Player().transform.Position();
    // The axis stays held until it is set back to zero, so it drives all 60 frames.
    In().SetMoveAxis({0.0f, 1.0f});
    Frames(60);
    In().SetMoveAxis({0.0f, 0.0f});
    EXPECT_NEAR(glm::length(Player().transform.Position() - start), 3.0f, 0.1f) << "a second at walking speed";
    In().AddLook({10.0f, 0.0f});
    Frames(1);
    // 10 units of look at the default sensitivity of 2 turn 20 degrees.
    EXPECT_NEAR(Yaw(), 20.0f, 0.01f);

    In().PressButton("pause");
    Frames(1);
    EXPECT_EQ(Count("pause_menu", {{"open", true}}), 1u);
    EXPECT_EQ(E().GetTime().timeScale, 0.0f);
    EXPECT_TRUE(E().GetSystem<engine::AudioSystem>()->Paused());
    // Just short of the end, so that the touch still lands within the slider's rect.
    Tap("Sensibilidad", 0.999f);
    EXPECT_NEAR(E().FindByName("Sensibilidad")->GetComponent<engine::Slider>()->Value(), 4.0f, 0.02f);
    In().PressButton("Resume");
    Frames(1);
    EXPECT_EQ(Count("pause_menu", {{"open", false}}), 1u);
    EXPECT_EQ(E().GetTime().timeScale, 1.0f);
    In().AddLook({10.0f, 0.0f});
    Frames(1);
    // The slider left about 0.999 * 4 = 3.996, so 10 units now add 39.96 degrees to the earlier
    // 20.
    EXPECT_NEAR(Yaw(), 20.0f + 40.0f * 0.999f, 0.5f) << "twice the default turn";

    In().PressButton("pause");
    Frames(1);
    In().PressButton("Salir");
    Frames(1);
    In().PressButton("Salir");  // hidden by the first press: nothing
    // With the frame after the first press this makes 119, one short of 2 s, so the launch scene
    // must not have loaded again yet. The next 3 frames pass the mark.
    Frames(118);
    EXPECT_EQ(Count("scene_loaded", {{"scene", "Launch"}}), 1u);
    Frames(3);
    EXPECT_EQ(Count("scene_loaded", {{"scene", "Launch"}}), 2u) << "restarted 2 s after the exit";
    // Four more seconds, enough for a second restart to show if the repeated press had started
    // one.
    Frames(240);
    EXPECT_EQ(Count("scene_loaded", {{"scene", "Launch"}}), 2u) << "once";
    EXPECT_FALSE(E().GetSystem<engine::AudioSystem>()->Paused()) << "sound runs again";
    auto* controller = Player().GetComponent<engine::FirstPersonController>();
    // The slider had raised this to about 4, so 2 shows that the old body's setting was not
    // carried over.
    EXPECT_EQ(controller->mouseLook.XSensitivity, 2.0f) << "a fresh body";
    start = Player().transform.Position();
    In().SetMoveAxis({0.0f, 1.0f});
    // Half a second at 3 units a second is about 1.5, which also shows that time is no longer
    // stopped by the pause.
    Frames(30);
    EXPECT_GT(glm::length(Player().transform.Position() - start), 1.0f) << "and it walks";
    EXPECT_EQ(Count("fault"), 0u);
}

TEST_F(Launch, WalkingIntoTheRoomsZonesPlaysTheirLines) {
    Frames(3);
    auto* pawn = Player().GetComponent<engine::FirstPersonController>();
    // Starts 1.5 units short of the zone's centre, so that it is entered by walking.
    pawn->TeleportTo(E().FindByName("ZonaLuces")->transform.Position() + glm::vec3(0.0f, 0.0f, -1.5f));
    In().SetMoveAxis({0.0f, 1.0f});  // walk north into it
    Frames(90);
    In().SetMoveAxis({0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(Count("subtitle_shown", {{"number", 3}}), 1u);
    EXPECT_EQ(Count("sound", {{"number", 2}}), 1u);
    pawn->TeleportTo(E().FindByName("ZonaMireva")->transform.Position());
    // 70 frames are about 1.17 s, just past the one-second delay of the line.
    Frames(70);
    EXPECT_EQ(Count("subtitle_shown", {{"number", 10}}), 1u) << "a second after entering";
    EXPECT_EQ(Count("song", {{"slot", 4}, {"action", "start"}}), 1u);
    EXPECT_EQ(Count("fault"), 0u);
}

TEST_F(Launch, WhileThePauseMenuIsOpenOnlyItsOwnWidgetsAndThePauseRoleAct) {
    Frames(3);
    E().FindByName("UI")->FindChild("Talisman")->SetActive(true);  // as when a talisman is held
    Frames(1);
    // Tries each in-game button both by its role and by touch. The gear comes last because, when
    // it works, it opens the pause menu and would block whatever followed.
    auto pressGameButtons = [&] {
        for (const char* role : {"action", "talisman"}) {
            In().PressButton(role);
            Frames(1);
        }
        for (const char* name : {"Accion", "Talisman", "Engranaje"}) Tap(name, 0.5f);
    };
    In().PressButton("pause");
    Frames(1);
    ASSERT_EQ(Count("pause_menu", {{"open", true}}), 1u);
    // Taken after the menu opens, so that presses made on the way there do not count.
    const size_t pressesBefore = Count("button_pressed");
    pressGameButtons();
    EXPECT_EQ(Count("button_pressed"), pressesBefore) << "touches, E, F, A and X reach no in-game button";
    EXPECT_EQ(Count("pause_menu"), 1u) << "the gear under the menu is not touched either";

    In().PressButton("pause");  // Esc or Start
    Frames(1);
    EXPECT_EQ(Count("button_pressed", {{"name", "Resume"}, {"role", "pause"}}), 1u);
    EXPECT_EQ(Count("pause_menu", {{"open", false}}), 1u);
    pressGameButtons();
    // One press by role and one by touch.
    EXPECT_EQ(Count("button_pressed", {{"name", "Accion"}}), 2u) << "closed, the game's buttons work again";
    EXPECT_EQ(Count("button_pressed", {{"name", "Talisman"}}), 2u);
    EXPECT_EQ(Count("pause_menu", {{"open", true}}), 2u) << "the gear opens it again";
}

// Her words in her return scene and the ending's are given on a black screen: the
// subtitle line and the ending's word are drawn above the fade.
TEST_F(Launch, TheSubtitlesAndTheEndingsWordShowOverTheBlackScreen) {
    Frames(2);
    engine::GameObject* masterObject = E().FindByName("MasterOBJ");
    ASSERT_NE(masterObject, nullptr);
    engine::GameObject& master = *masterObject;
    auto* subtitulos = master.GetComponent<mireva::Subtitulos>();
    auto* fade = master.GetComponent<mireva::Fade>();
    ASSERT_TRUE(subtitulos && fade);
    // Climbs from the object itself through its parents to the nearest canvas, the one whose sort
    // order decides what it is drawn over; null if there is none.
    auto canvasOf = [](engine::GameObject* o) -> const engine::Canvas* {
        for (; o; o = o->Parent())
            if (auto* canvas = o->GetComponent<engine::Canvas>()) return canvas;
        return nullptr;
    };
    const engine::Canvas* black = canvasOf(fade->fadeimage.get());
    ASSERT_NE(black, nullptr);
    for (engine::GameObject* text : {subtitulos->subtitulo.get(), subtitulos->fin.get()}) {
        ASSERT_NE(text, nullptr);
        const engine::Canvas* canvas = canvasOf(text);
        ASSERT_NE(canvas, nullptr);
        // Must be strictly greater, as an equal order would not put the text above the fade.
        EXPECT_GT(canvas->sortOrder, black->sortOrder) << text->Path();
    }
}

}  // namespace
