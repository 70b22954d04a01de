// The inventory: every pickup by its item code, the talisman button, the
// resets after a death and the end of the game at exactly 54 hearts.
#include <gtest/gtest.h>

#include "antagonist/GhostWorld.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "world/Eventos.h"
#include "world/Inventario.h"

namespace {

using mireva::Inventario;
using test::GhostWorld;

// Googletest builds a fresh fixture for each test, so a GhostWorld and the inventory in it never
// carry over from one test to the next. Within one test they do, and the event log keeps growing.
class InventarioWorld : public ::testing::Test {
protected:
    Inventario& I() { return *w.Obj("MasterOBJ").GetComponent<Inventario>(); }
    std::string Label(const std::string& name) { return w.Obj(name).GetComponent<engine::Text>()->GetText(); }
    // FindByName passes over a hidden object, so null here means the button exists but is switched
    // off.
    bool ButtonShown() { return w.E().FindByName("BotonTalisman") != nullptr; }
    GhostWorld w;
};

TEST_F(InventarioWorld, EachItemCodeCountsPlaysAndShowsItsCounter) {
    // The rows run in order on one inventory, so each expected number includes what the rows
    // before it did. A second code 1 leaves the key as it was yet still sounds, and codes 4 and -1
    // change nothing.
    const struct {
        int code;
        int vhs, talismanes, corazones;
        bool llave;
        int sonido;        // -1: none
        const char* num1;  // the counters afterwards
        const char* cnum1;
    } casos[] = {
        {0, 3, 0, 0, false, 1, "3", ""},  {1, 3, 0, 0, true, 1, "3", ""},   {1, 3, 0, 0, true, 1, "3", ""},
        {2, 3, 1, 0, true, 1, "3", ""},   {3, 3, 1, 1, true, 13, "3", "1"}, {4, 3, 1, 1, true, -1, "3", "1"},
        {-1, 3, 1, 1, true, -1, "3", "1"},
    };
    // Starting from 2, code 0 must give 3, which tells adding one apart from setting a fixed
    // value.
    I().vhs = 2;
    for (const auto& caso : casos) {
        // The log is cumulative, so the check further down compares against the count taken just
        // before the call.
        size_t sonidos = w.w.Count("sound");
        I().SetItems(caso.code);
        EXPECT_EQ(I().vhs, caso.vhs) << caso.code;
        EXPECT_EQ(I().talismanes, caso.talismanes) << caso.code;
        EXPECT_EQ(I().corazones, caso.corazones) << caso.code;
        EXPECT_EQ(I().llave, caso.llave) << caso.code;
        EXPECT_EQ(w.w.Count("sound"), sonidos + (caso.sonido < 0 ? 0 : 1)) << caso.code;
        if (caso.sonido >= 0) {
            EXPECT_EQ(w.w.Count("sound", {{"number", caso.sonido}}) >= 1, true) << caso.code;
        }
        EXPECT_EQ(Label("Num1"), caso.num1) << caso.code;
        EXPECT_EQ(Label("CNum1"), caso.cnum1) << caso.code;
    }
    EXPECT_EQ(w.Sounds(13), 1u);
    // Codes 0, 1, 1 and 2 make the four; the heart has sound 13 to itself.
    EXPECT_EQ(w.Sounds(1), 4u);
    EXPECT_EQ(w.w.Count("inventory", {{"item", 0}, {"count", 3}}), 1u);
    EXPECT_EQ(w.Faults(), 0u);
}

TEST_F(InventarioWorld, TheTalismanButtonShowsWithTheFirstAndHidesOnlyAtTheReset) {
    EXPECT_FALSE(ButtonShown());
    I().SetItems(2);
    EXPECT_TRUE(ButtonShown());
    I().SetItems(2);
    I().RestarTalismanes();
    I().RestarTalismanes();
    EXPECT_EQ(I().talismanes, 0);
    EXPECT_TRUE(ButtonShown()) << "laying the last one leaves it";
    I().SetItems(2);
    EXPECT_TRUE(ButtonShown());
    // Both are set so that the last two checks can tell a talisman reset from one that empties the
    // whole inventory.
    I().vhs = 4;
    I().llave = true;
    I().ResetearTalismanes();
    EXPECT_EQ(I().talismanes, 0);
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(Label("Num1"), "0") << "the counters show 0 although vhs is 4";
    EXPECT_EQ(Label("CNum1"), "0");
    EXPECT_EQ(I().vhs, 4);
    EXPECT_TRUE(I().llave);
}

TEST_F(InventarioWorld, TheFiftyFourthHeartEndsTheGameAndNoOtherDoes) {
    auto& story = *w.Obj("MasterOBJ").GetComponent<mireva::Eventos>();
    // From 52 the first heart gives 53, which must not end the game, and the second gives 54,
    // which must.
    I().corazones = 52;
    I().SetItems(3);
    EXPECT_EQ(I().corazones, 53);
    EXPECT_FALSE(story.cFinal);
    I().SetItems(3);
    EXPECT_EQ(Label("CNum1"), "54");
    EXPECT_TRUE(story.cFinal);
    w.w.Frames(1);
    EXPECT_EQ(w.w.Count("object_removed", {{"name", "Mireva"}}), 1u) << "the ghost goes";
    w.w.Seconds(1.9);
    EXPECT_TRUE(w.E().FindByName("CorazonesOBJ"));
    w.w.Seconds(0.2);
    EXPECT_FALSE(w.E().FindByName("CorazonesOBJ")) << "hidden 2 s later";

    // The object is hidden by now, so a lookup by name would miss it. It is shown again so that a
    // second hiding could be noticed after heart 55, once the 2 s delay has passed.
    for (engine::GameObject* o : w.E().AllObjects())
        if (o->Name() == "CorazonesOBJ") o->SetActive(true);
    I().SetItems(3);
    EXPECT_EQ(I().corazones, 55);
    w.w.Seconds(2.5);
    EXPECT_TRUE(w.E().FindByName("CorazonesOBJ")) << "55 ends nothing";
}

TEST_F(InventarioWorld, TheHeartResetClearsTheCount) {
    I().corazones = 30;
    I().ResetearCorazones();
    EXPECT_EQ(I().corazones, 0);
    EXPECT_EQ(Label("CNum1"), "0");
    EXPECT_EQ(Label("Subtitulo"), "");
}

}  // namespace
