// The game master's play start, the section switch and the player registry.
#include <gtest/gtest.h>

#include "shell/ATCObjs.h"
#include "shell/Master.h"
#include "shell/MasterWorld.h"
#include "shell/Menu_Game.h"
#include "shell/PlayerManager.h"

namespace {

using gametest::MasterWorld;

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

TEST(Master, AMissingPauseMenuStopsThePlayStartThere) {
    MasterWorld w;
    w.Obj("MenuController").SetActive(false);
    w.Get<mireva::Master>("MasterOBJ").IniciarJuego(true);
    EXPECT_EQ(w.Faults(), 1u);
    EXPECT_TRUE(w.Obj("UI").ActiveSelf());
    EXPECT_FALSE(w.Obj("Player").ActiveSelf());
}

const char* kSections = R"({"name": "InicioCarga", "components": [
    {"type": "ATCObjs", "patio": "Patio", "salonP1": "Salon", "piso2": "Piso2"}]},
    {"name": "Patio"}, {"name": "Salon"}, {"name": "Piso2"})";

TEST(ATCObjs, SetAtcLeavesOneSectionAsAsked) {
    struct Case {
        int opc;
        bool valor;
        std::array<bool, 3> active;  // patio, salonP1, piso2
    };
    const Case cases[] = {
        {0, true, {true, false, false}}, {1, true, {false, true, false}}, {2, true, {false, false, true}},
        {1, false, {false, false, false}}, {3, true, {true, true, true}}, {-1, true, {true, true, true}},
    };
    for (const Case& c : cases) {
        MasterWorld w(kSections);
        w.Get<mireva::ATCObjs>("InicioCarga").SetAtc(c.opc, c.valor);
        std::array<bool, 3> active = {w.Obj("Patio").ActiveSelf(), w.Obj("Salon").ActiveSelf(),
                                      w.Obj("Piso2").ActiveSelf()};
        EXPECT_EQ(active, c.active) << "SetAtc(" << c.opc << ", " << c.valor << ")";
    }
}

TEST(PlayerManager, TheNewestRegistersBeforeAnySetUpOfItsLoad) {
    MasterWorld w(R"({"name": "Registro", "components": [{"type": "PlayerManager", "player": "Player"}]})");
    ASSERT_NE(mireva::PlayerManager::instance, nullptr);
    EXPECT_EQ(mireva::PlayerManager::instance->player.get(), &w.Obj("Player"));
    w.E().Scenes().LoadSingle(0);
    w.Frames(1);
    ASSERT_NE(mireva::PlayerManager::instance, nullptr) << "replaced by the new launch scene's";
    EXPECT_EQ(mireva::PlayerManager::instance->player.get(), &w.Obj("Player"));
}

}  // namespace
