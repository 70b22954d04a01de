// Mireva's apparitions: the summoning scene on its timeline, its one-shot
// touch, the pause menu back after it vanished, its door wherever it lies;
// the still figure that lasts half a second while she lives and stays after
// her defeat; both turning only about the vertical axis.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "antagonist/GhostWorld.h"
#include "antagonist/Mireva_Ghost2.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Pawn.h"
#include "shell/Menu_Game.h"
#include "world/Eventos.h"
#include "world/Puertas.h"

namespace {

using nlohmann::json;
using test::GhostWorld;
using test::GhostWorldSetup;

// Length of one frame at 60 per second, for timeline entries that come one or two updates after
// the start.
constexpr double kFrame = 1.0 / 60.0;

json Puerta() {
    return {{"name", "Puerta_02"},
            {"tag", "Puerta"},
            {"position", {0, 0, -10}},
            {"components", {{{"type", "Animator"}, {"controller", "door"}}, {{"type", "Puertas"}}}}};
}

// The player in the middle, the first talismans hidden beside "Tor", the door;
// no Mireva yet. `puertaApagada`: the door lies in a section switched off.
GhostWorldSetup Invocacion(bool puertaApagada = false) {
    // With the regular ghost left out, an object tagged "Conejo" or named "Mireva" can only come
    // from what the test itself sets going.
    GhostWorldSetup setup;
    setup.withGhost = false;
    setup.player = {0, 0, 0};
    // In the switched-off variant the door is a child of the inactive "Piso2", so it is inactive
    // in the scene although its own flag is untouched.
    json puerta = puertaApagada ? json{{"name", "Piso2"}, {"active", false}, {"children", {Puerta()}}} : Puerta();
    setup.objects = {puerta,
                     {{"name", "Talismanes1"}, {"tag", "Talismanes"}, {"active", false}},
                     {{"name", "Tor"}}};
    setup.eventos = {{"talismanes", "Talismanes1"}, {"tor", "Tor"}};
    return setup;
}

// Creates an apparition from `templ` and runs one frame, so it has had its first update before the
// test goes on. A start time read before this call is therefore one frame earlier than one read
// after it.
engine::GameObject& Aparecer(GhostWorld& w, const char* templ, glm::vec3 at) {
    engine::GameObject* object = w.E().Instantiate({templ}, at, {}, "Mireva");
    w.w.Frames(1);
    return *object;
}

// The player jumps to `to` instead of walking there. Any component deriving from Pawn is
// teleported, and touching a trigger is then left to physics in the following frames.
void Caminar(GhostWorld& w, glm::vec3 to) {
    for (const auto& c : w.Player().Components())
        if (auto* pawn = dynamic_cast<engine::Pawn*>(c.get())) pawn->TeleportTo(to);
}

// Game time, the clock that the expected timelines are measured against.
double Now(GhostWorld& w) { return w.E().GetTime().time; }
bool MenuAvailable(GhostWorld& w) { return w.Obj("MenuController").GetComponent<mireva::Menu_Game>()->Menu_Active; }

TEST(Invocacion, TouchingTheApparitionPlaysTheWholeSummoningScene) {
    GhostWorld w(Invocacion());
    // The menu is made available beforehand, so that the lock expected two frames into the scene
    // has something to take away.
    w.Obj("MenuController").GetComponent<mireva::Menu_Game>()->SetActMenu(true);
    Aparecer(w, "MirevaAparicion", {0, 0, 6});
    double t0 = Now(w);
    Caminar(w, {0, 0, 6});
    w.w.Seconds(18.0);
    // Each entry is looked up on its own, so entries sharing a time may come in either order. The
    // 0.2f keeps its suffix because JSON widens it to a double that differs from 0.2, whereas 2.0
    // is exact in both types. The last fade starts at 16 s and lasts 2 s, which is why the run is
    // 18 s long.
    test::ExpectTimeline(w.w, t0,
                         {{kFrame, "apparition", {{"action", "touched"}}},
                          {kFrame, "fade", {{"direction", "to_black"}, {"duration", 0.2f}}},
                          {2 * kFrame, "pause_menu_available", {{"available", false}}},
                          {2 * kFrame, "player_body", {{"on", false}}},
                          {2 * kFrame, "sound", {{"number", 8}}},
                          {2 * kFrame, "sound", {{"number", 15}}},
                          {2.0, "sound", {{"number", 3}}},
                          {8.0, "player_moved", {{"marker", "MarcaJugador"}}},
                          {8.0, "object_removed", {{"name", "Tor"}}},
                          {8.0, "object_created", {{"name", "Mireva"}, {"tag", "Conejo"}}},
                          {9.0, "subtitle_shown", {{"number", 5}}},
                          {11.0, "door", {{"name", "Puerta_02"}, {"action", "open"}}},
                          {16.0, "player_body", {{"on", true}}},
                          {16.0, "fade", {{"direction", "from_black"}, {"duration", 2.0}}},
                          {17.0, "apparition", {{"action", "removed"}}},
                          {17.0, "pause_menu_available", {{"available", true}}}});
    // "Talismanes1" exists from the start but inactive, so this check relies on FindByName passing
    // over inactive objects.
    EXPECT_NE(w.E().FindByName("Talismanes1"), nullptr) << "the talismans shown";
    EXPECT_NE(w.E().FindWithTag("Conejo"), nullptr);
    EXPECT_EQ(w.E().FindByName("MirevaAparicion"), nullptr);
    EXPECT_TRUE(MenuAvailable(w));
    EXPECT_EQ(w.w.Count("kill"), 0u) << "she is created far from where the player is held";
    EXPECT_EQ(w.Faults(), 0u);
}

TEST(Invocacion, OnlyThePlayerStartsItAndOnlyOnce) {
    GhostWorld w(Invocacion());
    auto& aparicion = *Aparecer(w, "MirevaAparicion", {0, 0, 6}).GetComponent<mireva::Mireva_Ghost2>();
    aparicion.OnTriggerEnter(w.Obj("Tor"));
    EXPECT_FALSE(aparicion.MirevaEv());
    // No frame runs between the two touches, so the first call itself must block the second; a
    // flag set in a later update would come too late.
    aparicion.OnTriggerEnter(w.Player());
    aparicion.OnTriggerEnter(w.Player());
    // Nine seconds reach past the creation at 8 s, where a scene started twice would leave two
    // objects tagged "Conejo".
    w.w.Seconds(9.0);
    EXPECT_EQ(w.w.Count("apparition", {{"action", "touched"}}), 1u);
    EXPECT_EQ(w.Sounds(8), 1u);
    EXPECT_EQ(w.w.Count("object_created", {{"tag", "Conejo"}}), 1u);
}

// Its own removal and the menu's unlock fall in one frame at 17 s: the menu
// comes back even when the apparition is gone first.
TEST(Invocacion, ThePauseMenuComesBackEvenIfTheApparitionGoesFirst) {
    GhostWorld w(Invocacion());
    engine::GameObject& objeto = Aparecer(w, "MirevaAparicion", {0, 0, 6});
    double t0 = Now(w);
    objeto.GetComponent<mireva::Mireva_Ghost2>()->OnTriggerEnter(w.Player());
    w.w.Seconds(16.5);
    // Removing the apparition at 16.5 s forces the order that sharing a frame at 17 s would leave
    // to chance. The unlock still has to arrive, so it must be run by something that outlives the
    // apparition.
    w.E().Remove(&objeto);
    w.w.Seconds(1.0);
    EXPECT_TRUE(MenuAvailable(w));
    test::ExpectTimeline(w.w, t0, {{17.0, "pause_menu_available", {{"available", true}}}});
}

TEST(Invocacion, TheDoorOpensThoughItsSectionWasOffWhenTheApparitionCame) {
    GhostWorld w(Invocacion(true));
    engine::GameObject& objeto = Aparecer(w, "MirevaAparicion", {0, 0, 6});
    double t0 = Now(w);
    objeto.GetComponent<mireva::Mireva_Ghost2>()->OnTriggerEnter(w.Player());
    w.w.Seconds(11.2);
    test::ExpectTimeline(w.w, t0, {{11.0, "door", {{"name", "Puerta_02"}, {"action", "open"}}}});
    engine::GameObject* puerta = nullptr;
    // The door hangs under a section that starts inactive, so it is searched for among all objects
    // and not by an ordinary lookup by name.
    for (engine::GameObject* object : w.E().AllObjects())
        if (object->Name() == "Puerta_02") puerta = object;
    ASSERT_NE(puerta, nullptr);
    EXPECT_TRUE(puerta->GetComponent<mireva::Puertas>()->abierta);
    EXPECT_TRUE(puerta->GetComponent<engine::Animator>()->GetBool("Abrir"));
    EXPECT_EQ(w.Faults(), 0u);
}

TEST(Figura, LastsHalfASecondWhileSheLivesAndStaysAfterHerDefeat) {
    for (bool viva : {true, false}) {
        GhostWorld w(Invocacion());
        // Set before the figure is created, because the figure's first frame already runs inside
        // Aparecer.
        w.Obj("MasterOBJ").GetComponent<mireva::Eventos>()->mireva_viva = viva;
        double t0 = Now(w);
        Aparecer(w, "MirevaFigura", {0, 0, 6});
        w.w.Seconds(2.0);
        // The name must be gone when she lives and still found when she is defeated, hence the
        // comparison with !viva. Two seconds is four times the living figure's half second.
        EXPECT_EQ(w.E().FindByName("Mireva") != nullptr, !viva) << viva;
        EXPECT_EQ(w.w.Count("apparition", {{"action", "created"}}), 1u);
        // The start time was read before Aparecer ran its frame, so the half second counts from
        // one frame after it.
        if (viva) test::ExpectTimeline(w.w, t0, {{0.5 + kFrame, "apparition", {{"action", "removed"}}}});
        else EXPECT_EQ(w.w.Count("apparition", {{"action", "removed"}}), 0u);
    }
}

TEST(Figura, BothApparitionsTurnOnlyAboutTheVerticalAxis) {
    for (const char* templ : {"MirevaFigura", "MirevaAparicion"}) {
        for (float altura : {-4.0f, 0.0f, 6.0f}) {
            GhostWorld w(Invocacion());
            w.Obj("MasterOBJ").GetComponent<mireva::Eventos>()->mireva_viva = false;
            engine::GameObject& objeto = Aparecer(w, templ, {0, 0, 6});
            // The player shares the figure's z and stands 6 units along x, so the level direction
            // is exactly +x at any height. At altura 6 a figure that also tilted would face about
            // (0.71, 0.71, 0) and fail both checks below.
            w.Player().transform.SetPosition({6, altura, 6});
            w.w.Frames(2);
            glm::vec3 forward = objeto.transform.Forward();
            EXPECT_NEAR(forward.y, 0.0f, 1e-4f) << templ << " " << altura;
            EXPECT_NEAR(forward.x, 1.0f, 1e-3f) << templ << " faces the player";
        }
    }
}

}  // namespace
