// The arcade start's timeline, the poster by language code, the second
// machines; hearts that beat, are taken once by the player alone, and the
// 54th that ends the game while the 55th ends nothing.
#include <gtest/gtest.h>

#include "antagonist/GhostWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Pawn.h"
#include "shell/Fade.h"
#include "shell/GameConf.h"
#include "world/Arcade.h"
#include "world/Corazon.h"
#include "world/Inventario.h"

namespace {

using nlohmann::json;
using test::GhostWorld;
using test::GhostWorldSetup;

constexpr double kFrame = 1.0 / 60.0;

// An object by name, in play or not.
engine::GameObject& Objeto(GhostWorld& w, const std::string& name) {
    for (engine::GameObject* o : w.E().AllObjects())
        if (o->Name() == name) return *o;
    throw std::runtime_error("no object named " + name);
}

json Corazon(const std::string& name, float x) {
    return {{"name", name},
            {"position", {x, 1, 4}},
            {"components",
             {{{"type", "SphereCollider"}, {"radius", 0.45}, {"isTrigger", true}},
              {{"type", "Animator"}, {"controller", "heart"}},
              {{"type", "Corazon"}}}}};
}

// The arcade object inactive (it starts when a test puts it in play), its
// poster, the block it removes, the second machines, and a few hearts ahead of
// the player.
GhostWorldSetup Salon() {
    GhostWorldSetup setup;
    setup.withGhost = false;
    setup.player = {0, 0, 0};
    setup.objects = {{{"name", "ESArc"},
                      {"tag", "ESArc"},
                      {"active", false},
                      {"components", {{{"type", "Arcade"}, {"poster", "Cartel"}, {"arcades2", "Maquinas2"}}}}},
                     {{"name", "Cartel"}},
                     {{"name", "Cubo"}, {"tag", "Cubo"}},
                     {{"name", "Maquinas2"}, {"active", false}},
                     Corazon("Corazon01", 0), Corazon("Corazon02", 3), Corazon("Corazon03", -3)};
    return setup;
}

class Hearts : public ::testing::Test {
protected:
    Hearts() : w(Salon()) {}
    mireva::Inventario& Inventario() { return *w.Obj("MasterOBJ").GetComponent<mireva::Inventario>(); }
    void Entrar(const char* heart, const char* quien = "Player") {
        w.Obj(heart).GetComponent<mireva::Corazon>()->OnTriggerEnter(w.Obj(quien));
    }
    GhostWorld w;
};

TEST_F(Hearts, TheArcadeStartHandsTheBodyOverAndBringsTheScreenUp) {
    Objeto(w, "ESArc").SetActive(true);
    double t0 = w.E().GetTime().time;
    w.w.Seconds(7.0);
    test::ExpectTimeline(w.w, t0,
                         {{3.0, "object_removed", {{"name", "Cubo"}}},
                          {4.0, "player_body", {{"on", true}}},
                          {4.0, "fade", {{"direction", "from_black"}, {"duration", 1.0}}}});
    EXPECT_EQ(w.E().FindByName("Cubo"), nullptr);
    EXPECT_EQ(w.Faults(), 0u);
}

TEST_F(Hearts, AFadeInUnderWayIsLeftToFinish) {
    auto* fade = w.Obj("MasterOBJ").GetComponent<mireva::Fade>();
    Objeto(w, "ESArc").SetActive(true);
    w.w.Seconds(3.0);
    fade->FadeToCustom(false, 3.0f);  // the level start's, from 3 s
    w.w.Seconds(1.5);
    EXPECT_EQ(w.w.Count("fade"), 1u) << "no second fade-in at 4 s";
    EXPECT_LT(fade->transition, 0.6f) << "the screen never snaps back to black";
}

TEST_F(Hearts, OnlyLanguageOneGetsTheSpanishPoster) {
    for (int idioma : {0, 1, 7}) {
        SCOPED_TRACE(idioma);
        GhostWorld mundo(Salon());
        mundo.Obj("MasterOBJ").GetComponent<mireva::GameConf>()->idioma = idioma;
        Objeto(mundo, "ESArc").SetActive(true);
        mundo.w.Frames(2);
        // The poster carries no SetMaterial here: asking it for the Spanish picture is one fault.
        size_t pedidos = 0;
        for (const auto& e : mundo.w.Events())
            pedidos += e["kind"] == "fault" && e["text"].get<std::string>().find("SetMaterial") != std::string::npos;
        EXPECT_EQ(pedidos, idioma == 1 ? 1u : 0u);
    }
}

TEST_F(Hearts, TheyBeatAndOnlyThePlayerTakesEachOnce) {
    w.w.Frames(2);
    EXPECT_TRUE(w.Obj("Corazon01").GetComponent<engine::Animator>()->GetBool("Corazon"));
    Entrar("Corazon01", "CorazonesOBJ");
    EXPECT_EQ(Inventario().corazones, 0);
    Entrar("Corazon01");
    Entrar("Corazon01");  // a second contact in the same frame
    w.w.Frames(2);
    EXPECT_EQ(Inventario().corazones, 1);
    EXPECT_EQ(w.w.Count("heart", {{"count", 1}}), 1u);
    EXPECT_EQ(w.w.Count("sound", {{"number", 13}}), 1u);
    EXPECT_EQ(w.E().FindByName("Corazon01"), nullptr);
}

TEST_F(Hearts, WalkingIntoAHeartTakesIt) {
    w.w.Frames(2);
    for (const auto& c : w.Player().Components())
        if (auto* pawn = dynamic_cast<engine::Pawn*>(c.get())) pawn->TeleportTo({3, 0, 4});
    w.w.Frames(3);
    EXPECT_EQ(w.w.Count("heart", {{"count", 1}}), 1u);
    EXPECT_EQ(w.E().FindByName("Corazon02"), nullptr);
}

TEST_F(Hearts, TheFiftyFourthEndsTheGameAndTheFiftyFifthNothing) {
    Inventario().corazones = 53;
    Entrar("Corazon01");
    w.w.Frames(2);
    EXPECT_EQ(w.w.Count("story", {{"flag", "cFinal"}, {"value", true}}), 1u);
    size_t sonidos = w.w.Count("sound");
    Entrar("Corazon02");
    w.w.Seconds(3.0);
    EXPECT_EQ(Inventario().corazones, 55);
    EXPECT_EQ(w.w.Count("story", {{"flag", "cFinal"}}), 1u) << "the end comes once";
    EXPECT_EQ(w.w.Count("sound", {{"number", 12}}), 1u);
    EXPECT_GE(w.w.Count("sound"), sonidos + 1);
}

TEST_F(Hearts, TheSecondMachinesComeOnWithTheHeartPhase) {
    Objeto(w, "ESArc").GetComponent<mireva::Arcade>()->ActivarArcades2();
    EXPECT_NE(w.E().FindByName("Maquinas2"), nullptr);
}

}  // namespace
