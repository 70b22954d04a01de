// The apparition spawner: each number creates its template at its marker with
// its name; the lockers knock only while Mireva chases a living player.
#include <gtest/gtest.h>

#include <fstream>

#include "antagonist/ConejoPatrol.h"
#include "antagonist/SpawnObj.h"
#include "antagonist/SugarCol.h"
#include "engine/anim/Animator.h"
#include "support/TestWorld.h"

namespace {

using Scenes = std::vector<std::pair<std::string, std::string>>;

// Scene with the spawner and its five markers. The markers stand at x = 1 to 5, so the x of a new
// object tells which of them was used. L1 is the one marker that is turned, by 90 degrees about y,
// so a spawner that ignored rotation would fail at number 1 and pass at the rest.
const char* kSpawner = R"({"objects": [
    {"name": "SpawnObj", "components": [{"type": "SpawnObj", "nino": "Nino", "nino2": "Nino", "nino3": "Nino",
        "sugarPref": "Sugar", "esMuerte": "ESMuerte", "pos1": "SpawnObj/L1", "pos2": "SpawnObj/L2",
        "pos3": "SpawnObj/L3", "pp1": "SpawnObj/LS", "ppM": "SpawnObj/LM"}],
     "children": [{"name": "L1", "position": [1, 0, 0], "rotation": [0, 90, 0]}, {"name": "L2", "position": [2, 0, 0]},
                  {"name": "L3", "position": [3, 0, 0]}, {"name": "LS", "position": [4, 0, 0]},
                  {"name": "LM", "position": [5, 0, 0]}]}
]})";

// The templates by the names the spawner's fields hold. The Nino root is called plain "Nino", so
// finding "Nino1" later proves that the spawner gave the name; for Sugar and ESMuerte the
// template's own name is already the expected one.
const test::TestWorld::Files kTemplates = {
    {"Nino", R"({"objects": [{"name": "Nino", "components": [{"type": "Nino"}, {"type": "Animator", "controller": "nino"}]}]})"},
    {"Sugar", R"({"objects": [{"name": "Sugar"}]})"},
    {"ESMuerte", R"({"objects": [{"name": "ESMuerte"}]})"},
};

TEST(SpawnObj, EachNumberCreatesItsTemplateAtItsMarker) {
    struct Case {
        int opc;
        const char* name;
        const char* templ;
        const char* marker;
        float x;
    };
    // One row per number the spawner knows: the name the object must get, its template, its marker
    // and that marker's x. The first three rows share a template and differ in name and marker.
    const Case cases[] = {{1, "Nino1", "Nino", "L1", 1}, {2, "Nino2", "Nino", "L2", 2}, {3, "Nino3", "Nino", "L3", 3},
                          {4, "Sugar", "Sugar", "LS", 4},  {5, "ESMuerte", "ESMuerte", "LM", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each number keeps the objects and trace counts of one case out of the
        // next.
        test::TestWorld w(Scenes{{"Launch", kSpawner}}, kTemplates);
        std::filesystem::create_directories(w.Dir() / "animations");
        // The Nino template's Animator names the controller "nino", so its file is put in the
        // world's directory before the start. It must declare the parameter "Idle", which is read
        // back below.
        std::ofstream(w.Dir() / "animations" / "nino.json")
            << R"({"parameters": ["Idle"], "defaultState": "Quieto", "states": [{"name": "Quieto"}]})";
        w.Start();
        w.Find("SpawnObj")->GetComponent<mireva::SpawnObj>()->Invocar(c.opc);
        // The checks look at the world after one whole frame, so they cover what the new object
        // does on its first frame as well as its creation.
        w.Frames(1);
        engine::GameObject* made = w.Find(c.name);
        ASSERT_NE(made, nullptr);
        EXPECT_FLOAT_EQ(made->transform.Position().x, c.x);
        EXPECT_EQ(made->transform.Rotation(), w.Find(c.marker)->transform.Rotation());
        EXPECT_EQ(w.Count("spawn", {{"template", c.templ}, {"marker", c.marker}}), 1u);
        // Just the Nino template, used by numbers 1 to 3, carries an Animator; Sugar and ESMuerte
        // have none to ask.
        if (c.opc <= 3) {
            EXPECT_TRUE(made->GetComponent<engine::Animator>()->GetBool("Idle")) << "the child stands idle";
        }
        EXPECT_EQ(w.Count("fault"), 0u);
    }
}

TEST(SpawnObj, OtherNumbersCreateNothingAndARepeatAddsAnother) {
    test::TestWorld w(Scenes{{"Launch", kSpawner}}, kTemplates);
    w.Start();
    auto* spawner = w.Find("SpawnObj")->GetComponent<mireva::SpawnObj>();
    // 0 and 6 lie just outside the known range of 1 to 5. The spawn count is checked before the
    // valid calls below, which would add to it.
    spawner->Invocar(0);
    spawner->Invocar(6);
    EXPECT_EQ(w.Count("spawn"), 0u);
    spawner->Invocar(1);
    spawner->Invocar(1);
    w.Frames(1);
    size_t ninos = 0;
    // The comparison adds 1 for a match and 0 otherwise. Two objects share the name here, so a
    // lookup by name could not show that there are two.
    for (auto* object : w.E().AllObjects()) ninos += object->Name() == "Nino1";
    EXPECT_EQ(ninos, 2u);
}

// Two SugarCol objects that differ in name alone, and two objects that can enter, a locker and a
// box, which differ in both name and tag.
const char* kLockers = R"({"objects": [
    {"name": "MasterOBJ", "tag": "Master", "components": [{"type": "EventoObjetos"}]},
    {"name": "Conejo", "tag": "Conejo", "components": [{"type": "ConejoPatrol"}]},
    {"name": "SugarCol", "components": [{"type": "SugarCol"}]},
    {"name": "OtroCol", "components": [{"type": "SugarCol"}]},
    {"name": "Casillero1", "tag": "Casillero", "components": [{"type": "EventoObjetos"}]},
    {"name": "Caja", "tag": "Untagged", "components": [{"type": "EventoObjetos"}]}
]})";

TEST(SugarCol, TheLockersKnockOnlyWhileSheChasesALivingPlayer) {
    struct Case {
        bool chasing, alive;
        const char* trigger;
        const char* entering;
        size_t knocks;
    };
    // The first row meets each condition and knocks once. Every later row changes one thing from
    // it: the chase, the player's life, the trigger object or the object that enters.
    const Case cases[] = {
        {true, true, "SugarCol", "Casillero1", 1}, {false, true, "SugarCol", "Casillero1", 0},
        {true, false, "SugarCol", "Casillero1", 0}, {true, true, "OtroCol", "Casillero1", 0},
        {true, true, "SugarCol", "Caja", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.trigger) + " " + c.entering + (c.chasing ? " chasing" : "") + (c.alive ? " alive" : ""));
        test::TestWorld w(Scenes{{"Launch", kLockers}});
        w.Start();
        auto* patrol = w.Find("Conejo")->GetComponent<mireva::ConejoPatrol>();
        // Both flags are written by hand after the start and no frame runs before the trigger
        // call, so the patrol's own update has no chance to change them.
        patrol->playerSeg = c.chasing;
        patrol->playervivo = c.alive;
        w.Find(c.trigger)->GetComponent<mireva::SugarCol>()->OnTriggerEnter(*w.Find(c.entering));
        EXPECT_EQ(w.Count("knock", {{"name", "Casillero1"}}), c.knocks);
        EXPECT_EQ(w.Count("log", {{"text", "col"}}), c.knocks);
        EXPECT_EQ(w.Count("object_event", {{"name", c.entering}}), c.knocks);
    }
}

TEST(SugarCol, WithoutMirevaNothingHappensAndNothingFaults) {
    test::TestWorld w(Scenes{{"Launch", kLockers}});
    w.Start();
    w.Find("Conejo")->SetActive(false);
    // The count before the call is the baseline, so the last check concerns faults raised by the
    // call itself.
    size_t faults = w.Count("fault");
    w.Find("SugarCol")->GetComponent<mireva::SugarCol>()->OnTriggerEnter(*w.Find("Casillero1"));
    EXPECT_EQ(w.Count("knock"), 0u);
    EXPECT_EQ(w.Count("fault"), faults);
}

}  // namespace
