// Mireva's patrol, chase and kill: the route table, the frame step's order,
// the leg cycle with its waits, the 3-unit catch and the one-time kill.
#include <gtest/gtest.h>

#include "antagonist/GhostWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/fps/FirstPersonController.h"
#include "engine/nav/NavAgent.h"
#include "player/Player.h"

namespace {

using mireva::ConejoPatrol;
using mireva::FilaConejo;
using test::GhostWorld;
using test::GhostWorldSetup;

// Timer checks allow for frames: a wait ends on a frame boundary, and the state it leads to is
// announced one frame step later.
constexpr double kFrame = 1.0 / 60.0;

// The table holds two separate loops. "PP6" returns to "PP2", so "PP1" is an entry that the loop
// does not come back to, while "PP14" leads back to "PP7".
TEST(ConejoPatrolRoute, EveryPointLeadsToItsNextPointAndWait) {
    const struct {
        const char* punto;
        const char* siguiente;
        int espera;
    } ruta[] = {{"PP1", "PP2", 5},   {"PP2", "PP3", 5},   {"PP3", "PP4", 5},   {"PP4", "PP5", 5},   {"PP5", "PP6", 5},
                {"PP6", "PP2", 5},   {"PP7", "PP8", 2},   {"PP8", "PP9", 0},   {"PP9", "PP10", 0},  {"PP10", "PP11", 0},
                {"PP11", "PP12", 0}, {"PP12", "PP13", 0}, {"PP13", "PP14", 3}, {"PP14", "PP7", 0}};
    for (const auto& tramo : ruta) {
        auto found = mireva::TramoSiguiente(tramo.punto);
        // An ASSERT, because the result is dereferenced right below.
        ASSERT_TRUE(found) << tramo.punto;
        EXPECT_EQ(found->siguiente, tramo.siguiente) << tramo.punto;
        EXPECT_EQ(found->espera, tramo.espera) << tramo.punto;
    }
    // The lookup is exact: an empty name, numbers just outside 1 to 14, another case and a
    // trailing space all have to miss.
    for (const char* unknown : {"", "PP0", "PP15", "pp1", "PP1 ", "Mireva"})
        EXPECT_FALSE(mireva::TramoSiguiente(unknown)) << '"' << unknown << '"';
}

// Puts the ghost onto patrol towards a point lying right under her, as if she
// had just walked up to it after entering the volume of `nombreSP`.
void ArriveAt(GhostWorld& w, const std::string& nombreSP) {
    ConejoPatrol& c = w.Conejo();
    // Obj throws when the object is absent, so a test that calls this has to add "Llegada" to its
    // setup.
    engine::GameObject& punto = w.Obj("Llegada");
    // A distance of 0 is under the 0.3 limit for arriving, so the next frame step takes the
    // arriving row.
    punto.transform.SetPosition(w.Obj("Mireva").transform.Position());
    // The next leg is chosen by this name; rutaSig only supplies the position she walks to. That
    // lets one object stand in for any point of the route.
    c.nombreSP = nombreSP;
    c.rutaSig = &punto;
    // idle and playerSeg are tested before patrol and would win over it, so they have to be off.
    c.idle = c.playerSeg = c.revisar = false;
    c.patrol = true;
}

TEST(ConejoPatrolRoute, StandsAtEachPointForItsWaitThenWalksToTheNext) {
    GhostWorldSetup setup;
    setup.objects.push_back({{"name", "Llegada"}});
    GhostWorld w(setup);
    w.w.Seconds(11.0);  // the first leg has begun (5 s to Iniciar, 5 s at "PP1")
    // The waits cover 5, 3, 2 and 0 seconds, and "PP14" also covers the step that closes the
    // second loop.
    const struct {
        const char* punto;
        const char* siguiente;
        double espera;
    } casos[] = {{"PP3", "PP4", 5}, {"PP7", "PP8", 2}, {"PP8", "PP9", 0}, {"PP13", "PP14", 3}, {"PP14", "PP7", 0}};
    for (const auto& caso : casos) {
        ArriveAt(w, caso.punto);
        w.w.Frames(1);
        // The arriving row does its whole work in one frame: she stands, and the following point
        // is already chosen before the wait begins.
        EXPECT_TRUE(w.Conejo().idle) << caso.punto;
        EXPECT_EQ(w.Conejo().rutaSig->Name(), caso.siguiente) << caso.punto;
        double llegada = w.E().GetTime().time;
        // Three frames beyond the wait, enough for the end of the wait and for the announcement
        // after it.
        w.w.Seconds(caso.espera + 3 * kFrame);
        // She sets off when the wait ends; the frame step after that announces the leg.
        double salida = w.TimeOf("mireva_state", {{"state", "patrolling"}, {"target", caso.siguiente}}, llegada);
        // A wait of 0 still costs one frame, so 0 is expected as 2 frames and 5 as 5 s plus 1
        // frame. The tolerance of half a frame pins the exact frame.
        EXPECT_NEAR(salida - llegada, std::max(caso.espera, kFrame) + kFrame, kFrame / 2) << caso.punto;
        EXPECT_TRUE(w.Conejo().patrol && !w.Conejo().idle) << caso.punto;
    }
}

TEST(ConejoPatrolRoute, AnUnknownLastPointKeepsHerPointAndWait) {
    GhostWorldSetup setup;
    setup.objects.push_back({{"name", "Llegada"}, {"position", {0, 0, 6}}});
    setup.conejo = {{"nombreSP", "Nada"}, {"rutaSig", "Llegada"}};
    GhostWorld w(setup);
    w.w.Seconds(5.0 + 2 * kFrame);  // Iniciar: no leg for "Nada", a fresh wait of 0
    // An unknown name leaves rutaSig as the setup gave it, and she still goes on patrol instead of
    // stopping.
    EXPECT_EQ(w.Conejo().rutaSig->Name(), "Llegada");
    EXPECT_EQ(w.Conejo().SegEsp(), 0);
    EXPECT_TRUE(w.Conejo().patrol);
    // The same rule once she is walking: arriving with a name that has no leg keeps the target and
    // waits 0 s.
    ArriveAt(w, "PP15");
    w.w.Frames(1);
    EXPECT_EQ(w.Conejo().rutaSig->Name(), "Llegada") << "walks to the same point again";
    w.w.Frames(1);
    EXPECT_TRUE(w.Conejo().patrol) << "after a wait of 0, in the next frame";
}

TEST(ConejoPatrolRoute, TheFirstLegStartsFromTheTemplatePointAfterFiveAndItsWait) {
    GhostWorld w;
    EXPECT_TRUE(w.Obj("Mireva").GetComponent<engine::Animator>()->GetBool("idle"));
    // Just short of the 5 s after which the patrol is started, to show that nothing is announced
    // before it.
    w.w.Seconds(4.9);
    EXPECT_EQ(w.w.Count("mireva_state"), 0u) << "waiting: no flag set, the frame step does nothing";
    w.w.Seconds(5.3);
    // Two waits follow each other, 5 s and then the 5 s of "PP1", and each may end on a later
    // frame, so the tolerance is three frames.
    EXPECT_NEAR(w.TimeOf("mireva_state", {{"state", "patrolling"}, {"target", "PP2"}}), 10.0, 3 * kFrame)
        << "template \"PP1\": next \"PP2\" after 5 s";
    EXPECT_FLOAT_EQ(w.Obj("Mireva").GetComponent<engine::NavAgent>()->Speed(), 2.0f);
    EXPECT_EQ(w.Faults(), 0u);
}

// The flags that pick the row, in the order the frame step tests them.
struct Banderas {
    // The defaults describe a free ghost and a living player, so a case names only what differs
    // from that.
    bool idle = false, playerSeg = false, patrol = false, revisar = false, inmovil = false, atacando = false,
         playervivo = true;
};

TEST(ConejoPatrolFrameStep, TheFirstMatchingRowRuns) {
    GhostWorldSetup setup;
    setup.objects.push_back({{"name", "Destino"}, {"position", {0, 0, -8}}});
    GhostWorld w(setup);
    ConejoPatrol& c = w.Conejo();
    c.rutaSig = &w.Obj("Destino");
    // Most cases also set flags of lower rows, so a pass proves the order and not just the
    // condition. The limits are tested from both sides: the player is caught at 3.0 but not at
    // 3.01, and a point is reached at 0.29 but not at 0.3.
    const struct {
        Banderas b;
        float jugador;  // distance of the player
        float punto;    // distance of rutaSig
        FilaConejo fila;
    } casos[] = {
        {{.idle = true, .playerSeg = true, .patrol = true, .revisar = true, .inmovil = true, .atacando = true}, 1, 0,
         FilaConejo::Parada},
        {{.playerSeg = true, .patrol = true, .revisar = true, .inmovil = true, .atacando = true}, 8, 0,
         FilaConejo::Persiguiendo},
        {{.playerSeg = true}, 3.0f, 8, FilaConejo::Alcanzado},
        {{.playerSeg = true}, 3.01f, 8, FilaConejo::Persiguiendo},
        {{.playerSeg = true}, 2.9f, 8, FilaConejo::Alcanzado},
        {{.patrol = true, .revisar = true, .inmovil = true, .atacando = true}, 1, 0.29f, FilaConejo::Llegando},
        {{.patrol = true}, 8, 0.3f, FilaConejo::Patrullando},
        {{.revisar = true, .inmovil = true, .atacando = true}, 1, 0, FilaConejo::Revisando},
        {{.inmovil = true, .atacando = true}, 1, 8, FilaConejo::Aturdida},
        {{.atacando = true}, 1, 8, FilaConejo::Atacando},
        {{.atacando = true, .playervivo = false}, 1, 8, FilaConejo::Nada},
        {{}, 1, 8, FilaConejo::Nada},
    };
    int i = 0;
    for (const auto& caso : casos) {
        c.idle = caso.b.idle, c.playerSeg = caso.b.playerSeg, c.patrol = caso.b.patrol, c.revisar = caso.b.revisar;
        c.inmovil = caso.b.inmovil, c.atacando = caso.b.atacando, c.playervivo = caso.b.playervivo;
        glm::vec3 here = w.Obj("Mireva").transform.Position();
        // The player is moved along x and the point along z, both measured from her position, so
        // the two distances can be set independently.
        w.Player().transform.SetPosition(here + glm::vec3(caso.jugador, 0, 0));
        c.rutaSig->transform.SetPosition(here + glm::vec3(0, 0, caso.punto));
        // FilaActual is asked directly and no frame runs, so the row it names does not get to
        // change the flags.
        EXPECT_EQ(c.FilaActual(), caso.fila) << "case " << i++;
    }
}

TEST(ConejoPatrolFrameStep, TheStandingRowClearsEveryOtherFlag) {
    GhostWorld w;
    ConejoPatrol& c = w.Conejo();
    // Sets all the flags that pick a row except playervivo. idle is tested first, so the standing
    // row must run despite the rest.
    c.idle = c.playerSeg = c.patrol = c.atacando = c.revisar = c.inmovil = true;
    w.w.Frames(1);
    EXPECT_TRUE(c.idle);
    EXPECT_FALSE(c.playerSeg);
    EXPECT_FALSE(c.patrol);
    EXPECT_FALSE(c.atacando);
    EXPECT_FALSE(c.revisar);
    EXPECT_FALSE(c.inmovil);
}

// What each row does in the frame it runs: speed, the one animation on, and the flags it leaves.
TEST(ConejoPatrolFrameStep, EachRowSetsSpeedAnimationAndFlags) {
    GhostWorldSetup setup;
    setup.objects.push_back({{"name", "Destino"}, {"position", {0, 0, -8}}});
    GhostWorld w(setup);
    ConejoPatrol& c = w.Conejo();
    auto* nv = w.Obj("Mireva").GetComponent<engine::NavAgent>();
    auto* anim = w.Obj("Mireva").GetComponent<engine::Animator>();
    // The order of the cases matters: the attacking row clears playervivo, which the loop does not
    // restore, so only the stunned row, which does not depend on it, comes after.
    const struct {
        Banderas b;
        float speed;
        const char* animacion;
        const char* estado;
    } casos[] = {
        {{.idle = true, .playerSeg = true}, 0, "idle", "standing"},
        {{.playerSeg = true, .patrol = true}, 4, "corriendo", "chasing"},
        {{.patrol = true}, 2, "caminando", "patrolling"},
        {{.revisar = true}, 4, "corriendo", "investigating"},
        {{.atacando = true}, 0, "ataque", "attacking"},
        {{.inmovil = true}, 0, "mareado", "stunned"},
    };
    for (const auto& caso : casos) {
        c.rutaSig = &w.Obj("Destino");
        c.idle = caso.b.idle, c.playerSeg = caso.b.playerSeg, c.patrol = caso.b.patrol, c.revisar = caso.b.revisar;
        c.inmovil = caso.b.inmovil, c.atacando = caso.b.atacando;
        // 10 units away is beyond the 3-unit catch, so the chasing case stays a chase and does not
        // turn into an attack.
        w.Player().transform.SetPosition(w.Obj("Mireva").transform.Position() + glm::vec3(10, 0, 0));
        // The world runs on through the cases and its event log keeps growing, so the check is for
        // one more event than before.
        size_t antes = w.w.Count("mireva_state", {{"state", caso.estado}});
        w.w.Frames(1);
        EXPECT_FLOAT_EQ(nv->Speed(), caso.speed) << caso.estado;
        // Goes through all five animation flags, so one left on by the previous case is noticed as
        // well.
        for (const char* p : {"idle", "caminando", "corriendo", "ataque", "mareado"})
            EXPECT_EQ(anim->GetBool(p), std::string(p) == caso.animacion) << caso.estado << " " << p;
        EXPECT_EQ(w.w.Count("mireva_state", {{"state", caso.estado}}), antes + 1) << caso.estado;
    }
    EXPECT_FALSE(c.playerSeg || c.patrol) << "the stunned row leaves the other flags as they are";
    EXPECT_EQ(w.Faults(), 0u);
}

TEST(ConejoPatrolChase, RunsAfterThePlayerAndCatchesAtThreeUnits) {
    GhostWorldSetup setup;
    setup.player = {0, 0, 9};
    GhostWorld w(setup);
    // Starts the chase directly, without her having to see the player first.
    w.Conejo().Perseguir();
    EXPECT_EQ(w.Logs("ras"), 1u);
    w.w.Seconds(0.5);
    auto* nv = w.Obj("Mireva").GetComponent<engine::NavAgent>();
    EXPECT_GT(w.Obj("Mireva").transform.Position().z, 0.5f) << "she runs towards the player";
    EXPECT_NEAR(nv->Destination().z, 9.0f, 0.5f);
    // Enough time to reach him: even the full 9 units at her chase speed of 4 would take 2.25 s,
    // and 3.5 s have passed by the end.
    w.w.Seconds(3.0);
    EXPECT_EQ(w.w.Count("kill"), 1u);
    EXPECT_FALSE(w.Player().GetComponent<mireva::Player>()->vivo);
    // The catch happens at 3.0 or closer; the 0.1 leaves room for small movements after it.
    EXPECT_LE(glm::distance(w.Obj("Mireva").transform.Position(), w.Player().transform.Position()), 3.0f + 0.1f);
}

class ConejoPatrolKill : public ::testing::Test {
protected:
    ConejoPatrolKill() : w(Escena()) {}
    // Static because it builds the setup for `w` in the constructor's initializer list, and again
    // for a second world in a test below.
    static GhostWorldSetup Escena() {
        GhostWorldSetup setup;
        setup.player = {0, 0, 2.5f};
        return setup;
    }
    // The player stands in her reach and in view: she notices, is within 3
    // units at once, and attacks in a later frame. Returns the time of the kill.
    double Catch() {
        // Stops in the frame of the kill, so the test goes on from that moment. If there is no
        // kill within 10 frames, TimeOf returns -1 and the checks on the count fail.
        for (int frame = 0; frame < 10 && w.w.Count("kill") == 0; ++frame) w.w.Frames(1);
        return w.TimeOf("kill");
    }
    GhostWorld w;
};

TEST_F(ConejoPatrolKill, TheKillTakesControlTellsTheStoryAndPlaysFourSounds) {
    double t0 = Catch();
    ConejoPatrol& c = w.Conejo();
    EXPECT_EQ(w.w.Count("kill"), 1u);
    EXPECT_TRUE(c.primerContacto);
    EXPECT_FALSE(c.playervivo || c.playerSeg || c.revisar);
    EXPECT_FALSE(w.Player().GetComponent<mireva::Player>()->vivo);
    // The controls are checked before another frame runs, whereas the menu lock needs one more.
    EXPECT_FALSE(w.Player().GetComponent<engine::FirstPersonController>()->Enabled()) << "controls off at once";
    EXPECT_TRUE(w.Obj("Mireva").GetComponent<engine::Animator>()->GetBool("ataque"));
    w.w.Frames(1);
    EXPECT_EQ(w.w.Count("pause_menu_available", {{"available", false}}), 1u) << "menu locked a frame later";
    // Runs past the last sound, which is due 5.0 s after the kill.
    w.w.Seconds(5.2);
    // Offsets in seconds from the kill. Each sound must also have played exactly once by now.
    const struct {
        int sonido;
        double despues;
    } sonidos[] = {{6, 0.2}, {8, 0.3}, {9, 4.5}, {3, 5.0}};
    for (const auto& s : sonidos) {
        EXPECT_EQ(w.Sounds(s.sonido), 1u) << s.sonido;
        EXPECT_NEAR(w.TimeOf("sound", {{"number", s.sonido}}) - t0, s.despues, 2 * kFrame) << s.sonido;
    }
    // TimeOf returns the first "standing" event of the log. None comes earlier, because she waits
    // at the start without any flag set and announces no state. The extra frame is the one between
    // setting the flag and announcing it.
    EXPECT_NEAR(w.TimeOf("mireva_state", {{"state", "standing"}}) - t0, 1.5 + kFrame, 2 * kFrame)
        << "she stands 1.5 s later";
    EXPECT_TRUE(c.idle);
    EXPECT_EQ(w.Faults(), 0u);
}

TEST_F(ConejoPatrolKill, SheKillsOnceAndNeverAPlayerWhoIsAlreadyDead) {
    Catch();
    ConejoPatrol& c = w.Conejo();
    // Brings the player back to life, so that only primerContacto can stand in the way of a second
    // kill.
    w.Player().GetComponent<mireva::Player>()->vivo = true;
    // Cleared because the standing row is tested first and would keep the attack row from running.
    c.idle = false;
    c.atacando = c.playervivo = true;  // as if the attack row ran again
    w.w.Frames(3);
    EXPECT_EQ(w.w.Count("kill"), 1u) << "primerContacto stops a second jump scare";

    GhostWorld otro(Escena());
    // Two separate fields are at work: vivo belongs to the player, playervivo is what the ghost
    // keeps. With vivo false her attack row still runs and clears playervivo, but no kill is
    // logged and primerContacto stays false.
    otro.Player().GetComponent<mireva::Player>()->vivo = false;
    otro.w.Frames(10);
    EXPECT_EQ(otro.w.Count("kill"), 0u);
    EXPECT_FALSE(otro.Conejo().primerContacto);
    EXPECT_FALSE(otro.Conejo().playervivo) << "the attack row still ran";
}

TEST(ConejoPatrolTriggers, APatrolPointCountsOnlyWhileSheIsFree) {
    const struct {
        const char* caso;
        Banderas b;
        bool cuenta;
    } casos[] = {
        {"free", {}, true},
        {"patrolling", {.patrol = true}, true},
        {"chasing", {.playerSeg = true}, false},
        {"investigating", {.revisar = true}, false},
        {"attacking", {.atacando = true}, false},
        {"after the kill", {.playervivo = false}, false},
    };
    for (const auto& caso : casos) {
        // A new world for each case, because the point name, the pending laugh and the event
        // counts would carry over.
        GhostWorld w;
        ConejoPatrol& c = w.Conejo();
        c.patrol = caso.b.patrol, c.playerSeg = caso.b.playerSeg, c.revisar = caso.b.revisar;
        c.atacando = caso.b.atacando, c.playervivo = caso.b.playervivo;
        // Calls the handler directly, so the flags set above are still untouched by the frame step
        // when it reads them.
        c.OnTriggerEnter(w.Obj("PP9"));
        // "PP1" is the name she starts with, so finding it again means the point was ignored.
        EXPECT_EQ(c.nombreSP, caso.cuenta ? "PP9" : "PP1") << caso.caso;
        c.idle = true;  // hold her still while the laugh is due
        // Just over 7 s, by which time the laugh must have come.
        w.w.Seconds(7.1);
        EXPECT_EQ(w.w.Count("mireva_laugh"), caso.cuenta ? 1u : 0u) << caso.caso;
        // The laugh plays either sound 10 or sound 11; adding the counts accepts both but still
        // demands exactly one.
        EXPECT_EQ(w.Sounds(10) + w.Sounds(11), caso.cuenta ? 1u : 0u) << caso.caso;
    }
}

TEST(ConejoPatrolTriggers, APointCountsWhenHerBodyPassesItNotWhenHerReachDoes) {
    GhostWorld w;
    engine::GameObject& punto = w.Obj("PP9");
    punto.transform.SetPosition({4, 0, 0});  // inside her 7-unit reach, clear of her body
    // Here the trigger has to come from physics, so the moved point needs frames to be noticed.
    // Its sphere has a radius of 0.8, so at 4 units its edge is still 3.2 units away from her
    // centre line.
    w.w.Frames(2);
    EXPECT_EQ(w.Conejo().nombreSP, "PP1");
    punto.transform.SetPosition({0.5f, 0, 0});
    w.w.Frames(2);
    EXPECT_EQ(w.Conejo().nombreSP, "PP9");
}

TEST(ConejoPatrolTriggers, ThePlayerSwitchesHerSightOnOnlyWhileSheCanNotice) {
    const struct {
        const char* caso;
        Banderas b;
        bool mira;
    } casos[] = {
        {"free", {}, true},
        {"stunned", {.inmovil = true}, false},
        {"chasing", {.playerSeg = true}, false},
        {"after the kill", {.playervivo = false}, false},
    };
    // One world is enough, because each pass sets the three flags it depends on and ends with the
    // ray switched off.
    GhostWorld w;
    ConejoPatrol& c = w.Conejo();
    for (const auto& caso : casos) {
        c.inmovil = caso.b.inmovil, c.playerSeg = caso.b.playerSeg, c.playervivo = caso.b.playervivo;
        c.OnTriggerEnter(w.Player());
        EXPECT_EQ(w.Rayo().onTrigger, caso.mira) << caso.caso;
        // Leaving must switch the ray off, and must leave it off in the cases where entering did
        // nothing.
        c.OnTriggerExit(w.Player());
        EXPECT_FALSE(w.Rayo().onTrigger) << caso.caso;
    }
}

}  // namespace
