// The story director after a catch: 11 s later Mireva is made anew, the player
// is put back at the marker and the view is given back; control 4 s after that.
#include <gtest/gtest.h>

#include "antagonist/GhostWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/fps/FirstPersonController.h"
#include "player/Camara.h"
#include "player/Player.h"

namespace {

using test::GhostWorld;
using test::GhostWorldSetup;

constexpr double kFrame = 1.0 / 60.0;

TEST(EventosMuerte, ElevenSecondsAfterTheCatchTheRoundStartsAgain) {
    GhostWorldSetup setup;
    setup.player = {0, 0, 2.5f};  // in her reach and in view: caught within a few frames
    GhostWorld w(setup);
    for (int frame = 0; frame < 10 && w.w.Count("kill") == 0; ++frame) w.w.Frames(1);
    const double t0 = w.TimeOf("kill");
    ASSERT_GE(t0, 0.0);
    w.w.Seconds(11.0 - 2 * kFrame);
    EXPECT_EQ(w.w.Count("player_moved"), 0u);
    w.w.Seconds(4 * kFrame);
    EXPECT_NEAR(w.TimeOf("player_moved", {{"marker", "MarcaJugador"}}) - t0, 11.0, 2 * kFrame);
    EXPECT_EQ(w.Player().transform.Position(), glm::vec3(20, 0, 20));
    EXPECT_TRUE(w.Player().GetComponent<mireva::Player>()->vivo);
    EXPECT_EQ(w.w.Count("object_removed", {{"name", "Mireva"}}), 1u);
    const glm::vec3 nueva = w.Obj("Mireva").transform.Position();
    EXPECT_EQ(glm::vec2(nueva.x, nueva.z), glm::vec2(-20, -20)) << "a new Mireva at her marker";
    EXPECT_FALSE(w.Obj("MainCamera").GetComponent<mireva::Camara>()->fijar) << "the view reset";
    EXPECT_TRUE(w.Obj("CamHolder").GetComponent<engine::Animator>()->GetBool("idle"));
    EXPECT_FALSE(w.Player().GetComponent<engine::FirstPersonController>()->Enabled());
    w.w.Seconds(4.0);
    EXPECT_TRUE(w.Player().GetComponent<engine::FirstPersonController>()->Enabled()) << "control 4 s later";
    EXPECT_EQ(w.Faults(), 0u);
}

}  // namespace
