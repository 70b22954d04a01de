// Mireva hurt: the stun with immunity, hit points, the stun without immunity,
// and her defeat as a falling ragdoll that freezes 6 s later.
#include <gtest/gtest.h>

#include <vector>

#include "antagonist/GhostWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using mireva::ConejoPatrol;
using test::GhostWorld;

// The unit of the time tolerances: a flag set in one frame is announced by the frame step of the
// next.
constexpr double kFrame = 1.0 / 60.0;

// Mireva on her first leg, walking towards "PP2".
class Herida : public ::testing::Test {
protected:
    // The first leg begins about 10 s in, 5 s until the patrol starts and 5 s of waiting at "PP1";
    // the extra 0.2 s makes sure she is already walking.
    Herida() { w.w.Seconds(10.2); }
    ConejoPatrol& C() { return w.Conejo(); }
    engine::BoxCollider& Caja() { return *w.Obj("Mireva").GetComponent<engine::BoxCollider>(); }
    GhostWorld w;
};

TEST_F(Herida, AStunHoldsHerFiveSecondsAndTheImmunityEight) {
    // Switched on by hand, so that finding it off below proves the stun did it.
    w.Rayo().SetOnTrigger(true);
    // Passed to TimeOf as the lower bound, so the "patrolling" event from before the stun is not
    // taken for her recovery.
    double t0 = w.E().GetTime().time;
    C().Inmovil();
    EXPECT_TRUE(C().inmovil && C().inmune);
    EXPECT_FALSE(C().patrol || C().playerSeg);
    EXPECT_FALSE(w.Rayo().onTrigger) << "the ray is off";
    EXPECT_FALSE(Caja().Enabled());
    EXPECT_EQ(w.Logs("saps2"), 1u);
    // Inmovil sets the flags at once, but the animation and the speed come from the stunned row of
    // the frame step, so one frame has to run first.
    w.w.Frames(1);
    EXPECT_TRUE(w.Obj("Mireva").GetComponent<engine::Animator>()->GetBool("mareado"));
    EXPECT_FLOAT_EQ(w.Obj("Mireva").GetComponent<engine::NavAgent>()->Speed(), 0.0f);

    C().Inmovil();
    EXPECT_EQ(w.Logs("saps2"), 1u) << "no second stun while stunned and immune";

    w.w.Seconds(5.0);
    // The stun ends after 5 s and the next frame step announces the leg, hence the one frame added
    // to the expected time.
    EXPECT_NEAR(w.TimeOf("mireva_state", {{"state", "patrolling"}}, t0) - t0, 5.0 + kFrame, 2 * kFrame)
        << "she walks again 5 s later";
    EXPECT_FALSE(C().inmovil);
    EXPECT_TRUE(C().patrol) << "back on her leg";
    EXPECT_TRUE(Caja().Enabled());
    EXPECT_TRUE(C().inmune);
    EXPECT_FALSE(w.Rayo().onTrigger) << "the ray stays off until the player enters again";
    EXPECT_EQ(C().rutaSig->Name(), "PP2");
    // With the earlier frame and 5 s this makes just over 8 s since the stun, enough for the
    // immunity to run out.
    w.w.Seconds(3.0);
    EXPECT_FALSE(C().inmune) << "8 s after the stun";
}

TEST_F(Herida, AStunEndsAChaseForGood) {
    C().Perseguir();
    w.w.Frames(2);
    C().Inmovil();
    // Half a second longer than the stun, so a chase that came back with her recovery would show
    // here.
    w.w.Seconds(5.5);
    EXPECT_FALSE(C().playerSeg);
    EXPECT_TRUE(C().patrol);
    EXPECT_EQ(w.w.Count("kill"), 0u);
}

TEST_F(Herida, ThreeHitsOfFortyChaseThenStunWithoutImmunity) {
    // The hit points go 100, 60, 20, -20: they are not clamped at zero, and the hit that takes
    // them below it starts the stun.
    C().TakeDamage(40);
    EXPECT_EQ(C().HP(), 60);
    EXPECT_TRUE(C().playerSeg) << "she turns on the player";
    EXPECT_EQ(w.Logs("das"), 1u);
    C().TakeDamage(40);
    EXPECT_EQ(C().HP(), 20) << "already chasing: only the hit points drop";
    EXPECT_EQ(w.Logs("das"), 1u);
    C().TakeDamage(40);
    EXPECT_EQ(C().HP(), -20);
    EXPECT_TRUE(C().inmovil);
    EXPECT_FALSE(C().inmune || C().playerSeg);
    EXPECT_EQ(w.Logs("saps"), 1u);
    EXPECT_EQ(w.Logs("kas"), 1u);
    EXPECT_TRUE(Caja().Enabled()) << "this stun leaves her box on";
    // Just past the 5 s stun, after which the hit points are back at 100.
    w.w.Seconds(5.1);
    EXPECT_EQ(C().HP(), 100);
    EXPECT_FALSE(C().inmovil);
}

TEST_F(Herida, DamageWhileStunnedOrAttackingIsIgnoredEntirely) {
    const struct {
        const char* caso;
        bool inmovil, atacando;
    } casos[] = {{"stunned", true, false}, {"attacking", false, true}};
    for (const auto& caso : casos) {
        // Both flags are written in each pass, so the second case does not inherit the stun of the
        // first. No frame runs here, so the frame step cannot change them.
        C().inmovil = caso.inmovil;
        C().atacando = caso.atacando;
        C().TakeDamage(40);
        EXPECT_EQ(C().HP(), 100) << caso.caso;
        EXPECT_FALSE(C().playerSeg) << caso.caso;
    }
}

TEST_F(Herida, HerDefeatDropsTheRagdollWithAPushAndFreezesItSixSecondsLater) {
    double t0 = w.E().GetTime().time;
    C().Muerte();
    EXPECT_TRUE(C().muerto && C().inmovil);
    EXPECT_FALSE(w.Obj("Mireva").GetComponent<engine::NavAgent>()->Enabled());
    EXPECT_FALSE(w.Obj("Mireva").GetComponent<engine::Animator>()->Enabled());
    auto* cadera = C().hips->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(cadera->IsKinematic());
    EXPECT_EQ(w.w.Count("mireva_state", {{"state", "defeated"}}), 1u);
    // The push shows up as velocity only once physics has stepped.
    w.w.Frames(1);
    EXPECT_GT(cadera->Velocity().y, 1.0f) << "pushed up along her up direction";
    w.w.Seconds(1.2);
    EXPECT_NEAR(w.TimeOf("song", {{"action", "stop"}}) - t0, 1.0, 0.1) << "the music fades out at once";
    // One frame, 1.2 s and 4.9 s add up to about 6.12 s, just past the freeze at 6 s.
    w.w.Seconds(4.9);
    double fin = w.TimeOf("subtitle_shown", {{"number", 6}});
    EXPECT_NEAR(fin - t0, 6.0, 2 * kFrame);
    std::vector<engine::Collider*> volumenes;
    w.Obj("Mireva").GetComponentsInChildren(volumenes);
    for (engine::Collider* v : volumenes) EXPECT_FALSE(v->Enabled()) << v->gameObject().Name();
    EXPECT_TRUE(cadera->IsKinematic()) << "frozen where it fell";
    glm::vec3 donde = C().hips->transform.Position();
    w.w.Seconds(1.0);
    // Compared exactly, without a tolerance: a frozen body must not drift at all.
    EXPECT_EQ(C().hips->transform.Position(), donde);
    // Orders a chase after the defeat to show that setting the chase going no longer leads to a
    // kill.
    C().Perseguir();
    w.w.Frames(2);
    EXPECT_EQ(w.w.Count("kill"), 0u) << "the frame step does nothing any more";
}

}  // namespace
