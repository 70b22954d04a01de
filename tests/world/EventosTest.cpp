// The story director: the hits up to Mireva's defeat, the deaths with their
// advert, the recovery of each phase on its timeline, the moves of the player,
// the creations at their markers, arrival and the ending.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "antagonist/GhostWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/fps/FirstPersonController.h"
#include "player/Camara.h"
#include "player/Player.h"
#include "shell/Anuncios.h"
#include "world/Eventos.h"
#include "world/Inventario.h"

namespace {

using mireva::Eventos;
using nlohmann::json;
using test::GhostWorld;
using test::GhostWorldSetup;
using test::Momento;

// One step at 60 frames a second. Timelines add it where a record is expected on the frame after
// the call instead of inside it.
constexpr double kFrame = 1.0 / 60.0;

// Mireva by her marker, the player far across the floor by theirs: nobody meets anybody.
GhostWorldSetup Lejos(std::vector<json> objects = {}, json eventos = json::object()) {
    GhostWorldSetup setup;
    // These corners match the markers the later tests expect: MarcaMireva at (-20, -20) and
    // MarcaJugador at (20, 20) on the floor, about 57 units apart.
    setup.ghost = {-20, 0, -20};
    setup.player = {20, 0, 20};
    setup.objects = objects;  // a vector: a braced list of one object stays a list of one
    // The pairs set fields of the story director before the world starts, such as escFinal to
    // begin in the heart phase or pos1 to name another marker. The empty default sets none.
    setup.eventos = std::move(eventos);
    return setup;
}

// Dereferenced without a check, so the world must have a MasterOBJ that carries the component. The
// reference points into the world and must not outlive it.
Eventos& Director(GhostWorld& w) { return *w.Obj("MasterOBJ").GetComponent<Eventos>(); }
mireva::Inventario& Inventory(GhostWorld& w) { return *w.Obj("MasterOBJ").GetComponent<mireva::Inventario>(); }
double Now(GhostWorld& w) { return w.E().GetTime().time; }
size_t Tagged(GhostWorld& w, const char* tag) {
    std::vector<engine::GameObject*> found;
    w.E().FindAllWithTag(tag, found);
    return found.size();
}
// On the marker seen from above (a body stands on the floor, an agent on its mesh).
void ExpectAt(engine::GameObject& object, GhostWorld& w, const char* marker) {
    // Only x and z are compared. An offset of (0.03, 1, 0.03) passes, since its flat length is
    // about 0.042, under the 0.05 limit.
    glm::vec3 d = object.transform.Position() - w.Obj(marker).transform.Position();
    EXPECT_LT(glm::length(glm::vec2(d.x, d.z)), 0.05f) << object.Name() << " at " << marker;
}
// The faults of a run other than the missing advert service (no advert service exists yet).
size_t FaultsBesideAdverts(GhostWorld& w) {
    // A fault is left out when its text contains "Anuncios", so the filter rests on the wording of
    // the message. The text is read only once the kind is known to be a fault, because other
    // events need not have one.
    size_t n = 0;
    for (const auto& e : w.w.Events())
        if (e["kind"] == "fault" && e["text"].get<std::string>().find("Anuncios") == std::string::npos) ++n;
    return n;
}

TEST(EventosDeaths, TheDeathAdvertsReachTheNetworkAndShowOnceLoaded) {
    // Both backends run the same four deaths. An advert is loaded either way, but only "local"
    // goes on to show and close one, and the recoveries must not depend on that.
    for (const char* backend : {"local", "none"}) {
        SCOPED_TRACE(backend);
        bool local = std::string(backend) == "local";
        GhostWorld w(Lejos());
        std::string error;
        ASSERT_TRUE(w.E().GetSettings().Parse(std::string(R"({"adverts": ")") + backend + R"(",
            "advertsAppId": "mireva-pub-0000000000000000~0000000001",
            "advertsUnitId": "mireva-pub-0000000000000000/0000000001"})", "settings.json", error)) << error;
        // The component is added after the settings are parsed and before the first frame runs, so
        // it starts with the backend under test already chosen.
        w.Obj("MasterOBJ").AddComponent<mireva::Anuncios>();
        w.w.Frames(1);
        for (int muerte = 1; muerte <= 4; ++muerte) {
            Director(w).EventoMuerte();
            // 1025 frames are a little over 17 s, which passes the 15 s delay given with an advert
            // request.
            w.w.Frames(17 * 60 + 5);  // frames: a shown advert holds game time
            // Integer division gives 0, 1, 1, 2 for deaths 1 to 4, since an advert comes with
            // every second death.
            size_t pares = size_t(muerte / 2);
            EXPECT_EQ(w.w.Count("advert", {{"action", "loading"}}), pares) << "death " << muerte;
            EXPECT_EQ(w.w.Count("advert", {{"action", "shown"}}), local ? pares : 0u) << "death " << muerte;
            if (local && muerte % 2 == 0) {
                // The shown advert stays up for 301 frames, just over five seconds, before the
                // button is pressed. The single frame that follows lets the press be handled.
                w.w.Frames(5 * 60 + 1);
                w.E().GetInput().PressButton("advert_close");
                w.w.Frames(1);
            }
            // Game time runs again here, so the current death is over before the loop raises the
            // next one.
            w.w.Seconds(5.0);
        }
        EXPECT_EQ(w.w.Count("advert", {{"action", "closed"}}), local ? 2u : 0u);
        EXPECT_EQ(w.w.Count("recovery"), 4u);
        EXPECT_EQ(w.Faults(), 0u);
    }
}

TEST(EventosHits, TwoStunsThenTheDefeatAndNothingBelowZero) {
    // Each row gives the hits left before the blow and what it must cause. From 3 and 2 she is
    // stunned, from 1 she is defeated, and from 0 or -1 the counter still drops by one but neither
    // the stun nor the defeat happens again.
    const struct {
        int antes;
        bool aturdida, derrotada;
    } casos[] = {{3, true, false}, {2, true, false}, {1, false, true}, {0, false, false}, {-1, false, false}};
    for (const auto& caso : casos) {
        GhostWorld w(Lejos());
        w.w.Seconds(0.5);
        // The counter is set directly so that each row tests a single blow, without playing the
        // earlier ones and their stuns.
        Director(w).mireva_vidas = caso.antes;
        double t0 = Now(w);
        Director(w).MuertesMireva();
        EXPECT_EQ(Director(w).mireva_vidas, caso.antes - 1) << caso.antes;
        // The log line "saps2" stands for the stun. The defeating blow must not write it, so the
        // stun and the defeat exclude each other.
        EXPECT_EQ(w.Logs("saps2"), caso.aturdida ? 1u : 0u) << caso.antes << ": the stun";
        EXPECT_EQ(w.Conejo().muerto, caso.derrotada) << caso.antes;
        EXPECT_EQ(Director(w).mireva_viva, !caso.derrotada) << caso.antes;
        EXPECT_EQ(w.w.Count("story", {{"flag", "mireva_vidas"}, {"value", caso.antes - 1}}), 1u) << caso.antes;
        // The two waits bracket the delay: at 6.9 s escFinal must still be false, and at 7.1 s it
        // must be true, but only in the row where she was defeated.
        w.w.Seconds(6.9);
        EXPECT_FALSE(Director(w).escFinal) << caso.antes;
        w.w.Seconds(0.2);
        EXPECT_EQ(Director(w).escFinal, caso.derrotada) << caso.antes << ": the final scene, 7 s after";
        EXPECT_EQ(w.Sounds(12), caso.derrotada ? 1u : 0u) << caso.antes;
        // mireva_viva is recorded inside the call and the sound one frame later. ExpectTimeline
        // measures both from t0, which is why t0 is read before the blow.
        if (caso.derrotada)
            test::ExpectTimeline(w.w, t0,
                                 {{0.0, "story", {{"flag", "mireva_viva"}, {"value", false}}},
                                  {kFrame, "sound", {{"number", 12}}},
                                  {7.0, "story", {{"flag", "escFinal"}, {"value", true}}}});
        EXPECT_EQ(w.Faults(), 0u) << caso.antes;
    }
}

TEST(EventosHits, AHitWithNoMirevaIsAFaultAndCountsNothing) {
    GhostWorldSetup setup = Lejos();
    setup.withGhost = false;
    GhostWorld w(setup);
    // With no Mireva in the scene the call reports its fault without taking a hit, so the counter
    // keeps its starting value of 3.
    Director(w).MuertesMireva();
    EXPECT_EQ(Director(w).mireva_vidas, 3);
    EXPECT_EQ(w.Faults(), 1u);
}

TEST(EventosDeaths, ElevenSecondsAfterTheCatchTheRoundStartsAgain) {
    // The default setup is used instead of Lejos, because this test needs a real catch by Mireva
    // and not a direct call to EventoMuerte.
    GhostWorldSetup setup;
    setup.player = {0, 0, 2.5f};  // in her reach and in view: caught within a few frames
    GhostWorld w(setup);
    // The loop stops on the frame of the catch, so the waits below count from it with at most a
    // frame of error. If ten frames bring no kill, the check on t0 ends the test.
    for (int frame = 0; frame < 10 && w.w.Count("kill") == 0; ++frame) w.w.Frames(1);
    const double t0 = w.TimeOf("kill");
    ASSERT_GE(t0, 0.0);
    // The wait stops two frames short of 11 s, where nobody may have moved yet, and the next one
    // ends two frames past it. Together they pin the restart to within two frames.
    w.w.Seconds(11.0 - 2 * kFrame);
    EXPECT_EQ(w.w.Count("player_moved"), 0u);
    w.w.Seconds(4 * kFrame);
    EXPECT_NEAR(w.TimeOf("player_moved", {{"marker", "MarcaJugador"}}) - t0, 11.0, 2 * kFrame);
    EXPECT_EQ(w.Player().transform.Position(), glm::vec3(20, 0, 20));
    EXPECT_TRUE(w.Player().GetComponent<mireva::Player>()->vivo);
    EXPECT_EQ(w.w.Count("object_removed", {{"name", "Mireva"}}), 1u);
    // The caught Mireva has been removed by now, so the name finds her replacement. Height is left
    // out of the comparison because an agent stands on its mesh.
    const glm::vec3 nueva = w.Obj("Mireva").transform.Position();
    EXPECT_EQ(glm::vec2(nueva.x, nueva.z), glm::vec2(-20, -20)) << "a new Mireva at her marker";
    EXPECT_FALSE(w.Obj("MainCamera").GetComponent<mireva::Camara>()->fijar) << "the view reset";
    EXPECT_TRUE(w.Obj("CamHolder").GetComponent<engine::Animator>()->GetBool("idle"));
    // The player is back at the marker but cannot move yet. The controller comes on again 4 s
    // later, 15 s after the catch.
    EXPECT_FALSE(w.Player().GetComponent<engine::FirstPersonController>()->Enabled());
    w.w.Seconds(4.0);
    EXPECT_TRUE(w.Player().GetComponent<engine::FirstPersonController>()->Enabled()) << "control 4 s later";
    EXPECT_EQ(w.Faults(), 0u);
}

TEST(EventosDeaths, EverySecondDeathRequestsAnAdvertFifteenSecondsAhead) {
    GhostWorld w(Lejos());
    // muertesAD is the value expected after the death. It goes 1, 0, 1, 0, and the return to 0
    // marks the death that asks for an advert.
    const struct {
        int muertesAD;
        bool anuncio;
    } muertes[] = {{1, false}, {0, true}, {1, false}, {0, true}};
    for (const auto& muerte : muertes) {
        // The count is taken before each death because the log keeps growing. Only the difference
        // shows whether this death made a request.
        size_t antes = w.w.Count("advert");
        double t0 = Now(w);
        Director(w).EventoMuerte();
        EXPECT_EQ(Director(w).muertesAD, muerte.muertesAD);
        EXPECT_EQ(w.w.Count("advert"), antes + (muerte.anuncio ? 1 : 0));
        if (muerte.anuncio) test::ExpectTimeline(w.w, t0, {{0.0, "advert", {{"action", "requested"}, {"after", 15}}}});
        // Twenty seconds outlast the whole recovery, which gives control back at 15 s, so two
        // deaths do not overlap.
        w.w.Seconds(20.0);
    }
    EXPECT_EQ(w.w.Count("recovery"), 4u) << "no game over";
    EXPECT_EQ(w.Faults(), 2u) << "no advert service yet: each request is a content fault";
    // Together with the total of two above, this shows that both faults come from the advert
    // requests and that the recovery itself adds none.
    EXPECT_EQ(FaultsBesideAdverts(w), 0u);
}

// A death in the talisman phase with two talismans held, a mine laid, a set
// lying about and Mireva stunned twice.
TEST(EventosRecovery, BeforeTheFinalSceneTheTalismanPhaseStartsAgain) {
    GhostWorld w(Lejos());
    w.w.Seconds(0.5);
    // The set brings three talismans of its own, and the loose one below plays the laid mine. That
    // makes the four tagged objects asserted before the death.
    w.E().Instantiate({"Talismanes"}, {5, 0, 5}, {}, "TalismanesOBJ");
    w.E().Instantiate({"Talisman"}, {-5, 0, 5}, {}, "Talisman");
    Inventory(w).talismanes = 2;
    w.Obj("Canvas").FindChild("BotonTalisman")->SetActive(true);
    // Two hits leave one of three, so the reset to 3 can be told apart from a counter that was
    // left alone.
    Director(w).MuertesMireva();
    Director(w).MuertesMireva();
    w.Player().transform.SetPosition({0, 0, 25});
    w.Player().GetComponent<mireva::Player>()->vivo = false;
    w.w.Frames(1);
    ASSERT_EQ(Tagged(w, "Talisman"), 4u);
    ASSERT_EQ(Director(w).mireva_vidas, 1);

    double t0 = Now(w);
    Director(w).EventoMuerte();
    // The hits are restored inside the call, not at the 11 s mark. They are checked again at the
    // end, once the new Mireva is in place.
    EXPECT_EQ(Director(w).mireva_vidas, 3);
    w.w.Seconds(16.0);
    // Everything is cleared and rebuilt at 11 s, while the screen is dark after its 9 s fade. The
    // player's body and the picture return at 15 s and the pause menu one frame later.
    test::ExpectTimeline(w.w, t0,
                         {{kFrame, "fade", {{"direction", "to_black"}, {"duration", 9.0}}},
                          {11.0, "recovery", {{"phase", "talismans"}}},
                          {11.0, "inventory", {{"item", 2}, {"count", 0}}},
                          {11.0, "player_moved", {{"marker", "MarcaJugador"}}},
                          {11.0, "object_removed", {{"name", "Mireva"}}},
                          {11.0, "object_removed", {{"name", "Talisman"}}},
                          {11.0, "object_removed", {{"name", "TalismanesOBJ"}}},
                          {11.0, "object_created", {{"name", "Mireva"}}},
                          {11.0, "object_created", {{"name", "TalismanesOBJ"}}},
                          {15.0, "fade", {{"direction", "from_black"}, {"duration", 2.0}}},
                          {15.0, "player_body", {{"on", true}}},
                          {15.0 + kFrame, "pause_menu_available", {{"available", true}}}});
    EXPECT_EQ(Inventory(w).talismanes, 0);
    // FindByName does not return an object that is switched off, so null here means hidden. The
    // button was switched on above to give this check something to see.
    EXPECT_EQ(w.E().FindByName("BotonTalisman"), nullptr) << "the talisman button hidden";
    EXPECT_EQ(Tagged(w, "Talismanes"), 1u) << "only the fresh set";
    EXPECT_EQ(Tagged(w, "Talisman"), 3u) << "its three talismans; the mine is gone";
    ExpectAt(*w.E().FindWithTag("Talismanes"), w, "MarcaTalismanes");
    ExpectAt(w.Obj("Mireva"), w, "MarcaMireva");
    ExpectAt(w.Player(), w, "MarcaJugador");
    EXPECT_TRUE(w.Player().GetComponent<mireva::Player>()->vivo);
    EXPECT_EQ(Director(w).mireva_vidas, 3) << "three hits again";
    EXPECT_EQ(FaultsBesideAdverts(w), 0u);
}

TEST(EventosRecovery, InTheHeartPhaseTheHeartsComeBackWholeThreeSecondsLater) {
    // These two fields put the story after her defeat, and escFinal is what makes the recovery
    // take the heart branch.
    GhostWorld w(Lejos({}, {{"escFinal", true}, {"mireva_viva", false}}));
    w.w.Seconds(0.5);
    Director(w).InvocarCorazones();
    // The setup already has a Mireva, so this call adds a second. The recovery must then clear
    // both and not just the first one it finds.
    Director(w).InvocarMirevas();
    Inventory(w).corazones = 30;
    w.w.Frames(1);
    ASSERT_EQ(Tagged(w, "Conejo"), 2u);

    double t0 = Now(w);
    Director(w).EventoMuerte();
    w.w.Seconds(16.0);
    // The hearts go at 11 s with the rest but come back only at 14 s, one second before the
    // player's body. The player lands at MarcaFinal here, not at MarcaJugador.
    test::ExpectTimeline(w.w, t0,
                         {{11.0, "recovery", {{"phase", "hearts"}}},
                          {11.0, "inventory", {{"item", 3}, {"count", 0}}},
                          {11.0, "object_removed", {{"name", "CorazonesOBJ"}}},
                          {11.0, "player_moved", {{"marker", "MarcaFinal"}}},
                          {11.0, "object_created", {{"name", "Mireva"}}},
                          {14.0, "object_created", {{"name", "CorazonesOBJ"}}},
                          {15.0, "player_body", {{"on", true}}}});
    EXPECT_EQ(Inventory(w).corazones, 0);
    EXPECT_EQ(Tagged(w, "Conejo"), 1u) << "every Mireva replaced by one";
    EXPECT_EQ(Tagged(w, "Corazones"), 1u);
    ExpectAt(w.Obj("Mireva"), w, "MarcaMirevas");
    ExpectAt(*w.E().FindWithTag("Corazones"), w, "MarcaCorazones");
    ExpectAt(w.Player(), w, "MarcaFinal");
    EXPECT_EQ(Director(w).mireva_vidas, 3) << "the returned Mireva takes three hits";
    EXPECT_EQ(FaultsBesideAdverts(w), 0u);
}

TEST(EventosRecovery, NothingLeftToRemoveDoesNotStopTheRest) {
    const struct {
        const char* caso;
        bool escFinal;
    } casos[] = {{"talismans", false}, {"hearts", true}};
    for (const auto& caso : casos) {
        GhostWorldSetup setup = Lejos({}, {{"escFinal", caso.escFinal}});
        // Without a Mireva, a set or hearts, every removal step finds nothing. Creating the new
        // Mireva and giving the body back must still follow, and no fault may be logged.
        setup.withGhost = false;
        GhostWorld w(setup);
        double t0 = Now(w);
        Director(w).EventoMuerte();
        w.w.Seconds(16.0);
        test::ExpectTimeline(w.w, t0,
                             {{11.0, "object_created", {{"name", "Mireva"}}},
                              {15.0, "player_body", {{"on", true}}}});
        EXPECT_EQ(w.w.Count("player_moved"), 1u) << caso.caso;
        EXPECT_EQ(w.Faults(), 0u) << caso.caso << ": none to remove is no fault";
    }
}

TEST(EventosTransportar, PutsThePlayerAtItsMarkerAndAlwaysResetsTheState) {
    // Options 0 and 1 pick a marker. Other values, above or below the range, move nobody and leave
    // no player_moved record, yet the player's state is still reset.
    const struct {
        int opc;
        const char* marker;  // null: the player stays
    } casos[] = {{0, "MarcaJugador"}, {1, "MarcaFinal"}, {2, nullptr}, {-1, nullptr}};
    for (const auto& caso : casos) {
        GhostWorld w(Lejos());
        auto& estado = *w.Player().GetComponent<mireva::Player>();
        // Both flags are set to the opposite of what the call must leave, so the check on them
        // cannot pass by default.
        estado.vivo = false;
        estado.perseguido = true;
        const glm::vec3 antes = w.Player().transform.Position();
        const glm::quat giro = w.Player().transform.Rotation();
        Director(w).Transportar(caso.opc);
        if (caso.marker) ExpectAt(w.Player(), w, caso.marker);
        else EXPECT_LT(glm::distance(w.Player().transform.Position(), antes), 1e-4f) << caso.opc;
        EXPECT_EQ(w.Player().transform.Rotation(), giro) << "only the position changes";
        EXPECT_TRUE(estado.vivo && !estado.perseguido) << caso.opc;
        // In the first row the player already stands on MarcaJugador, so this record is what shows
        // that the move took place.
        EXPECT_EQ(w.w.Count("player_moved"), caso.marker ? 1u : 0u) << caso.opc;
    }
}

TEST(EventosTransportar, AMarkerInASwitchedOffSectionSwitchesItOn) {
    json seccion = {{"name", "Piso2"},
                    {"active", false},
                    {"children", {{{"name", "MarcaArriba"}, {"position", {8, 0, 8}}}}}};
    // pos1 is the marker for option 0. It is given as a path here because MarcaArriba lies inside
    // a section that is switched off.
    GhostWorld w(Lejos({seccion}, {{"pos1", "Piso2/MarcaArriba"}}));
    Director(w).Transportar(0);
    EXPECT_NE(w.E().FindByName("Piso2"), nullptr);
    ExpectAt(w.Player(), w, "MarcaArriba");
}

TEST(EventosCreations, EachTemplateAtItsMarkersPoseUnderItsName) {
    const struct {
        void (Eventos::*invocar)();
        const char* name;
        const char* marker;
        const char* tag;
    } casos[] = {{&Eventos::InvocarMireva, "Mireva", "MarcaMireva", "Conejo"},
                 {&Eventos::InvocarMirevas, "Mireva", "MarcaMirevas", "Conejo"},
                 {&Eventos::InvocarTalismanes, "TalismanesOBJ", "MarcaTalismanes", "Talismanes"},
                 {&Eventos::InvocarCorazones, "CorazonesOBJ", "MarcaCorazones", "Corazones"}};
    for (const auto& caso : casos) {
        GhostWorldSetup setup = Lejos();
        // With no Mireva in the scene, the lookup by tag below can only find the one just created.
        setup.withGhost = false;
        GhostWorld w(setup);
        // A marker left unturned would not show whether the rotation is copied. A quarter turn
        // about y points the created object's forward along +x, the direction compared below.
        w.Obj(caso.marker).transform.SetRotation(engine::EulerDegrees({0, 90, 0}));
        (Director(w).*caso.invocar)();
        w.w.Frames(1);
        engine::GameObject* creado = w.E().FindWithTag(caso.tag);
        ASSERT_NE(creado, nullptr) << caso.name;
        EXPECT_EQ(creado->Name(), caso.name);
        ExpectAt(*creado, w, caso.marker);
        EXPECT_LT(glm::distance(creado->transform.Forward(), glm::vec3(1, 0, 0)), 1e-3f) << caso.name;
    }
}

TEST(EventosArrival, TheBodyAndInterfaceAtOnceControlASecondLaterTheArcadeThreeSeconds) {
    GhostWorld w(Lejos({{{"name", "Arcade"}, {"tag", "ESArc"}}}));
    // Both objects are switched off first, so that finding them by name after the call, with no
    // frame in between, shows they came on at once.
    w.Player().SetActive(false);
    w.Obj("Canvas").SetActive(false);
    double t0 = Now(w);
    Director(w).ActivarPlayer();
    Director(w).ObtenerEscObj();
    EXPECT_NE(w.E().FindByName("Player"), nullptr);
    EXPECT_NE(w.E().FindByName("Canvas"), nullptr);
    // Waits of 2.9 s and then 0.2 s bracket the 3 s delay of the arcade lookup, so escObj has to
    // be null before it and set after it.
    w.w.Seconds(2.9);
    EXPECT_FALSE(Director(w).escObj);
    w.w.Seconds(0.2);
    ASSERT_TRUE(Director(w).escObj);
    EXPECT_EQ(Director(w).escObj->Name(), "Arcade");
    test::ExpectTimeline(w.w, t0, {{1.0, "player_body", {{"on", true}}}});
}

TEST(EventosEnding, MirevaGoesTheBellsTheLastLineAndTheExitDoorsOpen) {
    GhostWorld w(Lejos());
    // This adds a second Mireva to the one from the setup, and the ending has to remove both.
    Director(w).InvocarMirevas();
    w.w.Frames(1);
    double t0 = Now(w);
    Director(w).TerminarJuego();
    EXPECT_TRUE(Director(w).cFinal);
    // Half a second past the last expected record, the subtitle at 2.0 s.
    w.w.Seconds(2.5);
    EXPECT_EQ(Tagged(w, "Conejo"), 0u);
    test::ExpectTimeline(w.w, t0,
                         {{0.0, "story", {{"flag", "cFinal"}, {"value", true}}},
                          {kFrame, "sound", {{"number", 12}}},
                          {1.0, "sound", {{"number", 15}}},
                          {2.0, "subtitle_shown", {{"number", 13}, {"text", "Finally, I'm free."}}}});
    EXPECT_EQ(w.Faults(), 0u);
}

}  // namespace
