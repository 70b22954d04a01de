// Talisman mines: one hit under a Mireva who is not immune, nothing for
// anyone else, nothing twice; the blast sound once and the effect for 1.5 s.
#include <gtest/gtest.h>

#include "antagonist/GhostWorld.h"
#include "antagonist/Mina.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "world/Eventos.h"

namespace {

using mireva::Mina;
using test::GhostWorld;
using test::GhostWorldSetup;

// A world with a mine laid 8 units from Mireva (out of her way).
class MinaWorld : public ::testing::Test {
protected:
    // The world is built first with its default cast, which puts Mireva at the origin. The mine
    // goes 8 units along both x and z, about 11.3 in a straight line, so contact comes only when a
    // test asks for it. One frame then passes before the component is fetched.
    MinaWorld() {
        engine::GameObject* mina =
            w.E().Instantiate(engine::TemplateRef{"Talisman"}, {8, 0, 8}, glm::quat(1, 0, 0, 0));
        w.w.Frames(1);
        mine = mina->GetComponent<Mina>();
    }
    mireva::Eventos& Story() { return *w.Obj("MasterOBJ").GetComponent<mireva::Eventos>(); }
    engine::GameObject& Effect() { return *mine->pe.get(); }
    GhostWorld w;
    Mina* mine = nullptr;
};

TEST_F(MinaWorld, GoesOffOnceUnderHerAndShowsItsEffectForOneAndAHalfSeconds) {
    // Calling the handler by hand stands in for a physics contact, so the test decides exactly how
    // many contacts there are.
    mine->OnTriggerEnter(w.Obj("Mireva"));
    EXPECT_TRUE(mine->Activada());
    EXPECT_EQ(w.w.Count("mine_exploded"), 1u);
    EXPECT_EQ(Story().mireva_vidas, 2) << "one hit reported";
    EXPECT_TRUE(w.Conejo().inmovil && w.Conejo().inmune) << "with hits left she is stunned";
    EXPECT_FALSE(mine->gameObject().GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_EQ(mine->gameObject().GetComponent<engine::AudioSource>()->VoiceCount(), 1) << "the blast, once";
    EXPECT_TRUE(Effect().ActiveSelf());
    // Sampling at 1.4 s and again at 1.6 s brackets the 1.5 s of the effect with 0.1 s to spare on
    // either side.
    w.w.Seconds(1.4);
    EXPECT_TRUE(Effect().ActiveSelf());
    w.w.Seconds(0.2);
    EXPECT_FALSE(Effect().ActiveSelf());
    EXPECT_TRUE(mine->gameObject().ActiveInHierarchy()) << "a spent mine stays";

    // The hit left her immune. Unless that is cleared, the second contact would be ignored for her
    // immunity and would prove nothing about the mine being spent.
    w.Conejo().inmune = false;
    mine->OnTriggerEnter(w.Obj("Mireva"));
    EXPECT_EQ(w.w.Count("mine_exploded"), 1u) << "a spent mine never goes off again";
    EXPECT_EQ(Story().mireva_vidas, 2);
    EXPECT_EQ(w.Faults(), 0u);
}

TEST_F(MinaWorld, AnImmuneGhostLeavesItArmedForALaterPass) {
    w.Conejo().inmune = true;
    mine->OnTriggerEnter(w.Obj("Mireva"));
    EXPECT_FALSE(mine->Activada());
    EXPECT_EQ(Story().mireva_vidas, 3);
    w.Conejo().inmune = false;
    mine->OnTriggerEnter(w.Obj("Mireva"));
    EXPECT_TRUE(mine->Activada());
}

TEST_F(MinaWorld, ThePlayerAndOtherObjectsSetNothingOff) {
    for (const char* name : {"Player", "Suelo", "PP3"}) mine->OnTriggerEnter(w.Obj(name));
    EXPECT_FALSE(mine->Activada());
    EXPECT_EQ(w.w.Count("mine_exploded"), 0u);
}

// Unlike the tests above, this one leaves the contact to physics: the mine is moved onto her and
// the frames that follow must report the overlap.
TEST_F(MinaWorld, HerBodyWalkingOntoItSetsItOff) {
    mine->gameObject().transform.SetPosition(w.Obj("Mireva").transform.Position());
    w.w.Frames(2);
    EXPECT_EQ(w.w.Count("mine_exploded"), 1u);
}

}  // namespace
