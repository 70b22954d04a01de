// The game master's play start, the section switch and the player registry.
#include <gtest/gtest.h>

#include "antagonist/RaycastRadio.h"
#include "shell/ATCObjs.h"
#include "shell/Master.h"
#include "shell/MasterWorld.h"
#include "shell/Menu_Game.h"
#include "shell/PlayerManager.h"

namespace {

using gametest::MasterWorld;

// `opc` decides only whether the UI is shown; the menu flag, the player, the lamp and the floor
// come out the same for both values. Each value gets a fresh world.
TEST(Master, IniciarJuegoPutsThePlayerIntoPlay) {
    for (bool opc : {true, false}) {
        MasterWorld w;
        w.Get<mireva::Master>("MasterOBJ").IniciarJuego(opc);
        w.Frames(1);
        EXPECT_EQ(w.Obj("UI").ActiveSelf(), opc);
        EXPECT_TRUE(w.Get<mireva::Menu_Game>("MenuController").Menu_Active) << "whatever opc is";
        EXPECT_TRUE(w.Obj("Player").ActiveSelf());
        EXPECT_TRUE(w.Obj("Linterna").ActiveSelf());
        EXPECT_EQ(w.E().FindByName("Piso"), nullptr) << "placeholder floor removed";
        EXPECT_EQ(w.Faults(), 0u);
    }
}

// Pins the order inside IniciarJuego: the UI is switched on before the pause menu is needed, the
// player after it. The failure arrives as one recorded fault and not as an exception in the test.
TEST(Master, AMissingPauseMenuStopsThePlayStartThere) {
    MasterWorld w;
    w.Obj("MenuController").SetActive(false);
    w.Get<mireva::Master>("MasterOBJ").IniciarJuego(true);
    EXPECT_EQ(w.Faults(), 1u);
    EXPECT_TRUE(w.Obj("UI").ActiveSelf());
    EXPECT_FALSE(w.Obj("Player").ActiveSelf());
}

// Bare objects separated by commas, without enclosing brackets, because the text is spliced into
// the scene's object list.
const char* kSections = R"({"name": "InicioCarga", "components": [
    {"type": "ATCObjs", "patio": "Patio", "salonP1": "Salon", "piso2": "Piso2"}]},
    {"name": "Patio"}, {"name": "Salon"}, {"name": "Piso2"})";

TEST(ATCObjs, SetAtcLeavesOneSectionAsAsked) {
    struct Case {
        int opc;
        bool valor;
        std::array<bool, 3> active;  // patio, salonP1, piso2
        nlohmann::json traced;       // the `section` event's `active`, or absent for no switch
    };
    // A null `traced` still expects one event, whose `active` is null: SetAtc(1, false) switches
    // all three off. "none" expects no event, as for 3 and -1, which lie outside 0 to 2 and leave
    // the sections as they were.
    const Case cases[] = {
        {0, true, {true, false, false}, "patio"},   {1, true, {false, true, false}, "salonP1"},
        {2, true, {false, false, true}, "piso2"},   {1, false, {false, false, false}, nullptr},
        {3, true, {true, true, true}, "none"},      {-1, true, {true, true, true}, "none"},
    };
    for (const Case& c : cases) {
        // A new world for each case, so that all three sections start active and no earlier event
        // is counted.
        MasterWorld w(kSections);
        w.Get<mireva::ATCObjs>("InicioCarga").SetAtc(c.opc, c.valor);
        std::array<bool, 3> active = {w.Obj("Patio").ActiveSelf(), w.Obj("Salon").ActiveSelf(),
                                      w.Obj("Piso2").ActiveSelf()};
        EXPECT_EQ(active, c.active) << "SetAtc(" << c.opc << ", " << c.valor << ")";
        // The total is checked as well as the match below, so a second event with another section
        // would fail too.
        EXPECT_EQ(w.Count("section"), c.traced == "none" ? 0u : 1u);
        if (c.traced != "none") {
            EXPECT_EQ(w.Count("section", {{"active", c.traced}}), 1u);
        }
    }
}

// A reader created before the manager in the same load still finds it in its set-up.
TEST(PlayerManager, TheNewestOfEachEngineRegistersBeforeAnySetUpOfItsLoad) {
    // The reader is listed before the manager on purpose: its target can only be set if the
    // manager registers before the reader's set-up runs.
    const char* kReaderThenManager = R"({"name": "Ojo", "components": [{"type": "RaycastRadio"}]},
        {"name": "Registro", "components": [{"type": "PlayerManager", "player": "Player"}]})";
    MasterWorld w(kReaderThenManager);
    // A second engine in the same process; each must keep its own manager although this one was
    // created later.
    MasterWorld other(kReaderThenManager);
    EXPECT_EQ(w.Get<mireva::RaycastRadio>("Ojo").target.get(), &w.Obj("Player"));
    EXPECT_EQ(w.Faults(), 0u);
    for (MasterWorld* world : {&w, &other}) {
        mireva::PlayerManager* manager = mireva::PlayerManager::instance(world->E());
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->player.get(), &world->Obj("Player")) << "each engine has its own";
    }
    // The handle is kept and not the pointer, since the reload replaces the object.
    engine::ObjectHandle before = mireva::PlayerManager::instance(w.E())->gameObject().Handle();
    w.E().Scenes().LoadSingle(0);
    w.Frames(1);
    mireva::PlayerManager* after = mireva::PlayerManager::instance(w.E());
    ASSERT_NE(after, nullptr) << "replaced by the new launch scene's";
    // A different handle shows that the manager belongs to the reloaded scene and is not left over
    // from the first.
    EXPECT_NE(after->gameObject().Handle(), before);
    EXPECT_EQ(after->player.get(), &w.Obj("Player"));
}

}  // namespace
