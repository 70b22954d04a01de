// The pause menu: toggling time, sound and the body, its availability gate,
// the sensitivity slider and the exit that restarts once.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/fps/FirstPersonController.h"
#include "player/FPSPlayer.h"
#include "shell/GameConf.h"
#include "shell/MasterWorld.h"
#include "shell/Menu_Game.h"

namespace {

using gametest::MasterWorld;

// Builds and plays a new world for each test. The helpers look their objects up again at every
// call instead of keeping references, so they also work in the exit test, where the launch scene
// is loaded a second time.
struct PauseMenu : ::testing::Test {
    MasterWorld w;
    void SetUp() override { w.Play(); }
    mireva::Menu_Game& Menu() { return w.Get<mireva::Menu_Game>("MenuController"); }
    bool Open() { return w.Obj("MenuCanvas").ActiveSelf(); }
    bool BodyOn() { return w.Get<engine::FirstPersonController>("Player").Enabled(); }
    bool SoundPaused() { return w.E().GetSystem<engine::AudioSystem>()->Paused(); }
};

TEST_F(PauseMenu, OpensAndClosesWithTimeSoundAndBody) {
    Menu().Pause();
    EXPECT_TRUE(Open());
    EXPECT_EQ(w.E().GetTime().timeScale, 0.0f);
    EXPECT_TRUE(SoundPaused());
    EXPECT_FALSE(BodyOn());
    // The trace covers the whole run, so this count and the same check after closing together show
    // that only opening writes the line.
    EXPECT_EQ(w.Count("log", {{"text", "Lap1"}}), 1u);
    EXPECT_EQ(w.Count("pause_menu", {{"open", true}}), 1u);
    EXPECT_EQ(w.Count("time_scale", {{"value", 0.0f}}), 1u);

    Menu().Pause();
    EXPECT_FALSE(Open());
    EXPECT_EQ(w.E().GetTime().timeScale, 1.0f);
    EXPECT_FALSE(SoundPaused());
    EXPECT_TRUE(BodyOn());
    EXPECT_EQ(w.Count("log", {{"text", "Lap1"}}), 1u);
}

TEST_F(PauseMenu, UnavailableMenuIgnoresTheGearInBothDirections) {
    Menu().SetActMenu(false);
    Menu().Pause();
    EXPECT_FALSE(Open());
    Menu().SetActMenu(true);
    // The menu is open at this point, so the refused call below is one that would have closed it.
    Menu().Pause();
    Menu().SetActMenu(false);
    Menu().Pause();
    EXPECT_TRUE(Open()) << "a scene cannot close it either";
    EXPECT_EQ(w.E().GetTime().timeScale, 0.0f);
}

// Closing does not bring back the state from before the pause: the body was off when the menu
// opened and is on afterwards.
TEST_F(PauseMenu, ClosingSwitchesTheBodyOnEvenIfASceneHadSwitchedItOff) {
    w.Get<mireva::FPSPlayer>("MasterOBJ").ATCPlayer(false);
    Menu().Pause();
    Menu().Pause();
    EXPECT_TRUE(BodyOn());
}

TEST_F(PauseMenu, SliderSetsBothSensitivities) {
    struct Case {
        float value;
        float yaw;  // degrees for a 10-pixel drag right
    };
    auto& controller = w.Get<engine::FirstPersonController>("Player");
    for (Case c : {Case{0.0f, 0.0f}, Case{2.0f, 20.0f}, Case{4.0f, 40.0f}}) {
        Menu().Sensibilidad(c.value);
        EXPECT_EQ(controller.mouseLook.XSensitivity, c.value);
        EXPECT_EQ(controller.mouseLook.YSensitivity, c.value);
        // Each case starts from the rotation the previous one left, so only the turn relative to
        // this one is measured. At slider 2, a 10-pixel drag gives 10 * 2 = 20 degrees.
        glm::quat before = w.Obj("Player").transform.localRotation;
        w.E().GetInput().AddLook({10.0f, 0.0f});
        // The added look is input, and turns the body only when a frame is stepped.
        w.Frames(1);
        float turned = glm::degrees(glm::angle(glm::inverse(before) * w.Obj("Player").transform.localRotation));
        EXPECT_NEAR(turned, c.yaw, 0.01f) << "slider " << c.value;
    }
}

TEST_F(PauseMenu, ExitPressedTwiceRestartsOnceWithSoundRunning) {
    // A value other than the 0 expected at the end, so that the last checks can tell a restarted
    // game from one that kept its state.
    w.Get<mireva::GameConf>("MasterOBJ").SetIdioma(1);
    Menu().Pause();
    Menu().Exit();
    EXPECT_EQ(w.E().GetTime().timeScale, 1.0f);
    EXPECT_FALSE(w.Obj("Panel").ActiveSelf());
    EXPECT_FALSE(w.Obj("Resume").ActiveSelf());
    EXPECT_FALSE(w.Obj("Texto").ActiveSelf());
    w.Seconds(1.0);
    // Pressed while the first exit is still pending. The count of 2 below is the first launch plus
    // one restart; a second restart would show as a third load during the 3 seconds that follow.
    Menu().Exit();
    w.Seconds(1.05);
    EXPECT_EQ(w.Count("scene_loaded", {{"scene", "Launch"}}), 2u);
    w.Seconds(3.0);
    EXPECT_EQ(w.Count("scene_loaded", {{"scene", "Launch"}}), 2u) << "restarted once";
    EXPECT_FALSE(SoundPaused()) << "sound runs again after the restart";
    EXPECT_EQ(w.Get<mireva::GameConf>("MasterOBJ").idioma, 0);
    EXPECT_FALSE(w.Get<mireva::Menu_Game>("MenuController").Menu_Active);
}

}  // namespace
