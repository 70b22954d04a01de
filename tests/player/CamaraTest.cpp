// The camera director at the kill: controls off at once, the turn towards
// "MirevaCam" from 0.2 s, the jump-scare camera at 1.0 s; the view given back.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "antagonist/GhostWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/fps/FirstPersonController.h"
#include "player/CamHolder.h"
#include "player/Camara.h"
#include "player/Player.h"

namespace {

using mireva::Camara;
using test::GhostWorld;
using test::GhostWorldSetup;

constexpr double kFrame = 1.0 / 60.0;

// The player at the origin looking along +Z; the point to turn to is off to the right.
class CamaraWorld : public ::testing::Test {
protected:
    // Static, because it feeds the initialiser of the world member below. The target lies along +X
    // at height 1.6, square to the starting view.
    static GhostWorldSetup Escena() {
        GhostWorldSetup setup;
        setup.withGhost = false;
        setup.player = {0, 0, 0};
        setup.objects.push_back({{"name", "MirevaCam"}, {"tag", "MirevaCam"}, {"position", {6, 1.6, 0}}});
        return setup;
    }
    Camara& Cam() { return *w.Obj("MainCamera").GetComponent<Camara>(); }
    engine::Animator& Holder() { return *w.Obj("CamHolder").GetComponent<engine::Animator>(); }
    // The cosine of the angle between the view and the target: near 0 at the start, 1 when looking
    // straight at it.
    float Facing() {
        glm::vec3 to = glm::normalize(w.Obj("MirevaCam").transform.Position() - Cam().transform().Position());
        return glm::dot(Cam().transform().Forward(), to);
    }
    GhostWorld w{Escena()};
};

TEST_F(CamaraWorld, TheSequenceAtZeroPointTwoAndOneSecond) {
    double t0 = w.E().GetTime().time;
    Cam().Rotar();
    // Checked before any frame has run, so Rotar itself must switch the controls off.
    EXPECT_FALSE(w.Player().GetComponent<engine::FirstPersonController>()->Enabled()) << "0 s: controls off";
    EXPECT_FALSE(Cam().fijar);
    // Eleven frames are about 0.183 s, still short of the 0.2 s wait; the twelfth reaches it.
    w.w.Frames(11);
    EXPECT_FALSE(Cam().fijar);
    w.w.Frames(1);
    EXPECT_TRUE(Cam().fijar) << "0.2 s";
    float antes = Facing();
    w.w.Seconds(0.3);
    EXPECT_GT(Facing(), antes) << "turning towards her";
    EXPECT_FALSE(Cam().detenerRot);
    // 0.2 and 0.3 s have passed, so this stops two frames short of 1.0 s. The three frames after
    // it then cross the mark, which pins the moment to a narrow window.
    w.w.Seconds(1.0 - 0.5 - 2 * kFrame);
    EXPECT_FALSE(Cam().detenerRot);
    w.w.Frames(3);
    EXPECT_TRUE(Cam().detenerRot) << "1.0 s";
    EXPECT_NEAR(w.TimeOf("anim_state", {{"object", "CamHolder"}, {"state", "SustoCamara"}}) - t0, 1.0, 2 * kFrame)
        << "the jump-scare clip";
    EXPECT_TRUE(Holder().GetBool("Js"));
    EXPECT_FALSE(Holder().GetBool("idle"));
    glm::quat parada = Cam().transform().localRotation;
    w.w.Seconds(1.0);
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    EXPECT_GT(std::abs(glm::dot(Cam().transform().localRotation, parada)), 1.0f - 1e-6f)
        << "turning stops where it is (the holder's clip still moves the view)";
    EXPECT_NEAR(w.TimeOf("subtitle_cleared", {{"label", "subtitulo"}}) - t0, 1.0, 3 * kFrame) << "subtitles cleared";
    EXPECT_EQ(w.Logs("animacion"), 1u) << "one jump-scare clip per turn, not one per turning frame";
    EXPECT_EQ(w.Faults(), 0u);
}

TEST_F(CamaraWorld, TheTurnRateDecidesHowFarItGets) {
    const struct {
        float speed;
        // At speed 0 the cosine has to stay at its starting 0; at 1000 a few frames must be enough
        // to face the target. The upper bound over 1 only allows for rounding.
        float minFacing, maxFacing;
    } casos[] = {{0.0f, -0.01f, 0.01f}, {1000.0f, 0.999f, 1.01f}};
    for (const auto& caso : casos) {
        // A world for each speed, since a camera already turned would spoil the next reading.
        GhostWorld otro(Escena());
        Camara& cam = *otro.Obj("MainCamera").GetComponent<Camara>();
        cam.speed = caso.speed;
        cam.Rotar();
        // The wait before turning plus three frames, so the high speed has very little time to
        // finish in.
        otro.w.Seconds(0.2 + 3 * kFrame);
        glm::vec3 to = glm::normalize(otro.Obj("MirevaCam").transform.Position() - cam.transform().Position());
        float facing = glm::dot(cam.transform().Forward(), to);
        EXPECT_GE(facing, caso.minFacing) << caso.speed;
        EXPECT_LE(facing, caso.maxFacing) << caso.speed;
    }
}

TEST_F(CamaraWorld, AResetWhileTheClipIsDueIsOverruledByIt) {
    Cam().Rotar();
    w.w.Seconds(0.5);
    // At 0.5 s the turn is under way and the clip still pending. The reset clears both flags and
    // sets the look targets to identity, but does not cancel the routine.
    Cam().resetRotacion();
    auto& look = w.Player().GetComponent<engine::FirstPersonController>()->mouseLook;
    EXPECT_EQ(look.m_CharacterTargetRot, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(look.m_CameraTargetRot, glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(Cam().fijar || Cam().detenerRot);
    // Takes the time to 1.1 s, past the moment the clip is due.
    w.w.Seconds(0.6);
    EXPECT_TRUE(Cam().detenerRot) << "the pending routine still fires";
    EXPECT_FALSE(Cam().fijar);
    // The next catch turns anew and plays its own clip.
    Cam().resetRotacion();
    Cam().Rotar();
    w.w.Seconds(1.1);
    EXPECT_TRUE(Cam().detenerRot);
    // One clip for each of the two Rotar calls; the resets add none.
    EXPECT_EQ(w.Logs("animacion"), 2u);
}

// Directly, or through the player's ResetearCamara (which finds the holder by its tag).
TEST_F(CamaraWorld, TheHolderGoesBackToIdle) {
    auto& holder = *w.Obj("CamHolder").GetComponent<mireva::CamHolder>();
    auto& player = *w.Player().GetComponent<mireva::Player>();
    for (const std::function<void()>& reset : std::vector<std::function<void()>>{
             [&] { holder.ResetearCamara(); }, [&] { player.ResetearCamara(); }}) {
        // Done again in each pass, because the previous reset has left the holder idle and the
        // next one would have nothing to undo. The parameters are read straight afterwards, with
        // no frame between.
        holder.CamAnim();
        ASSERT_TRUE(Holder().GetBool("Js"));
        reset();
        EXPECT_TRUE(Holder().GetBool("idle"));
        EXPECT_FALSE(Holder().GetBool("Js"));
    }
    EXPECT_EQ(w.Faults(), 0u);
}

}  // namespace
