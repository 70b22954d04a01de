// The delayed commands every script issues: game-time waits, capture at
// issue, death with the carrier, and each way of reaching the target.
#include <gtest/gtest.h>

#include "audio/Subtitulos.h"
#include "engine/core/Engine.h"
#include "shell/DelayedCommands.h"
#include "shell/Fade.h"
#include "shell/MasterWorld.h"
#include "shell/Menu_Game.h"

namespace {

using gametest::MasterWorld;
using mireva::Destino;
namespace Comandos = mireva::Comandos;

// A script carrying the commands, with its `gm` given in content or taken by tag.
class Portador : public engine::Component {
public:
    engine::ObjectRef gm;
    // Chooses how `gm` is filled: true looks the master up by tag in Start(), false leaves
    // whatever the content gave, which may be nothing.
    bool porEtiqueta = false;
    void Start() override {
        if (porEtiqueta) mireva::TomarMaster(*this, gm);
    }
    // Built anew from the current `gm` on each call. For SinGm the reference is empty, and the
    // test of missing targets relies on that.
    Destino Master() const { return Destino::Referencia(gm); }
};

// Handed to MasterWorld so that the scene text can name the type and set its two fields; these
// names must match the keys used in the fixture's JSON.
void RegisterPortador(engine::Registry& registry) {
    registry.Add<Portador>("Portador").Field("gm", &Portador::gm).Field("porEtiqueta", &Portador::porEtiqueta);
}

class DelayedCommands : public ::testing::Test {
protected:
    // One carrier for each state of `gm`: Editor has it from content, PorTag takes it by tag, and
    // SinGm never gets one.
    MasterWorld w{R"({"name": "Editor", "components": [{"type": "Portador", "gm": "MasterOBJ"}]},
                     {"name": "PorTag", "components": [{"type": "Portador", "porEtiqueta": true}]},
                     {"name": "SinGm", "components": [{"type": "Portador"}]})",
                  RegisterPortador};
    Portador& P(const std::string& name = "Editor") { return w.Get<Portador>(name); }
    size_t Shown() { return w.Count("subtitle_shown"); }
};

// Passing a wait of 0 or less is not the same as leaving it out: the delayed form acts a frame
// later, while the form without a wait acts within the call.
TEST_F(DelayedCommands, NoWaitStillActsInALaterFrame) {
    for (float seg : {0.0f, -2.0f}) {
        size_t before = Shown();
        Comandos::EnviarSubtitulo(P(), P().Master(), 4, seg);
        EXPECT_EQ(Shown(), before) << "nothing happens at once";
        w.Frames(1);
        EXPECT_EQ(Shown(), before + 1) << "wait " << seg;
    }
}

TEST_F(DelayedCommands, EachCommandActsOnceAfterItsWait) {
    struct Case {
        const char* what;
        std::function<void(Portador&)> issue;
        const char* kind;
        nlohmann::json match;
    };
    // All cases run in one world, so `match` has to pick out its own event. For example, switching
    // the body off also makes the pause menu unavailable, but the menu case counts only
    // `available` true.
    const Case cases[] = {
        {"subtitle", [](Portador& p) { Comandos::EnviarSubtitulo(p, p.Master(), 14, 1.5f); }, "subtitle_shown",
         {{"number", 14}}},
        {"sound", [](Portador& p) { Comandos::EnviarSonido(p, p.Master(), 8, 1.5f); }, "sound", {{"number", 8}}},
        {"fade", [](Portador& p) { Comandos::Fade(p, p.Master(), true, 1.5f, 0.3f); }, "fade",
         {{"direction", "to_black"}, {"duration", 0.3f}}},
        {"menu", [](Portador& p) { Comandos::ATCMenu(p, Comandos::MenuPor::Nombre, true, 1); }, "pause_menu_available",
         {{"available", true}}},
        {"body", [](Portador& p) { Comandos::ATCPlayer(p, p.Master(), false, 1.5f); }, "player_body", {{"on", false}}},
        {"song", [](Portador& p) { Comandos::EnviarMusicaRetrasada(p, p.Master(), 2, 0.75f); }, "song",
         {{"slot", 2}, {"action", "start"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double start = w.E().GetTime().time;
        c.issue(P());
        // 0.98 s is just under the shortest wait here, the menu's 1 s. By 1.58 s each command must
        // have acted, the ones given 1.5 s included. The song is issued with 0.75 and is still
        // expected inside this same window, not before it.
        w.Seconds(1.0 - 0.02);
        EXPECT_EQ(w.Count(c.kind, c.match), 0u);
        w.Seconds(0.6);
        EXPECT_EQ(w.Count(c.kind, c.match), 1u) << "at " << w.E().GetTime().time - start;
        // Two more seconds would expose a command that repeats.
        w.Seconds(2.0);
        EXPECT_EQ(w.Count(c.kind, c.match), 1u) << "once";
    }
}

TEST_F(DelayedCommands, WaitsStandStillWhileTheGameIsPaused) {
    w.Play();
    Comandos::EnviarSonido(P(), P().Master(), 3, 1.0f);
    w.Seconds(0.5);
    auto& menu = w.Get<mireva::Menu_Game>("MenuController");
    menu.Pause();
    // Counted in frames, because game time does not advance during the pause. Two seconds' worth
    // of frames would be enough to trigger the sound if the wait ran on real time.
    for (int i = 0; i < 120; ++i) w.Frames(1);
    EXPECT_EQ(w.Count("sound"), 0u);
    // The same call resumes the game. The 0.5 s played before the pause still count: 0.95 s after
    // the next step is too early, 1.05 s is past the 1 s wait.
    menu.Pause();
    w.Seconds(0.45);
    EXPECT_EQ(w.Count("sound"), 0u);
    w.Seconds(0.1);
    EXPECT_EQ(w.Count("sound"), 1u);
}

TEST_F(DelayedCommands, ACarrierGoneBeforeTheCommandIsDueNeverActs) {
    Comandos::EnviarSonido(P(), P().Master(), 3, 1.0f);
    // Off and on again before the command is due at 1 s. Deactivation must cancel it for good, so
    // being active at 1 s does not bring it back.
    w.Obj("Editor").SetActive(false);
    w.Seconds(0.5);
    w.Obj("Editor").SetActive(true);
    w.Seconds(1.0);
    EXPECT_EQ(w.Count("sound"), 0u) << "deactivated, even if active again";

    // The second carrier is used because it has not been deactivated, which keeps removal the only
    // cause tested.
    Comandos::EnviarSonido(P("PorTag"), P("PorTag").Master(), 3, 1.0f);
    w.E().Remove(&w.Obj("PorTag"));
    w.Seconds(1.5);
    EXPECT_EQ(w.Count("sound"), 0u) << "removed";
}

TEST_F(DelayedCommands, ArgumentsAreCapturedWhenIssued) {
    int number = 5;
    Comandos::EnviarSonido(P(), P().Master(), number, 0.2f);
    // Changed while the command is still waiting; the sound must carry the 5 it was issued with.
    number = 6;
    w.Seconds(0.3);
    EXPECT_EQ(w.Count("sound", {{"number", 5}}), 1u);
}

TEST_F(DelayedCommands, ATCPlayerSwitchesTheBodyThenThePauseMenuOneFrameLater) {
    for (bool on : {true, false}) {
        Comandos::ATCPlayer(P(), P().Master(), on, 0.5f);
        w.Seconds(0.6);
        const auto& events = w.W().Events();
        uint64_t bodyFrame = 0, menuFrame = 0;
        for (const auto& e : events) {
            // The loop keeps the frame of the last match. Comparing with `on` keeps the second
            // round from picking up the events of the first.
            if (e["kind"] == "player_body" && e["on"] == on) bodyFrame = e["frame"];
            if (e["kind"] == "pause_menu_available" && e["available"] == on) menuFrame = e["frame"];
        }
        // Zero means no body event was found, and it would make the comparison below meaningless.
        ASSERT_NE(bodyFrame, 0u);
        EXPECT_EQ(menuFrame, bodyFrame + 1) << "on " << on;
        EXPECT_EQ(w.Get<mireva::Menu_Game>("MenuController").Menu_Active, on);
    }
}

TEST_F(DelayedCommands, ATCPlayerWithItsOwnFollowUpIssuesNoMenuCommand) {
    std::vector<bool> followed;
    // The callback takes the place of the menu command and receives the body's new state. It
    // captures `followed` by reference, which is fine because the wait ends inside this test.
    Comandos::ATCPlayer(P(), P().Master(), true, 0.1f, [&](bool on) { followed.push_back(on); });
    w.Seconds(0.5);
    EXPECT_EQ(followed, std::vector<bool>{true});
    EXPECT_EQ(w.Count("pause_menu_available"), 0u);
}

TEST_F(DelayedCommands, EveryWayToTheMasterReachesTheSameServices) {
    // These four have no wait, so they are counted without running a frame.
    Comandos::EnviarSonido(P(), P().Master(), 1);
    Comandos::EnviarSonido(P("PorTag"), P("PorTag").Master(), 2);
    Comandos::EnviarSonido(P("SinGm"), Destino::PorEtiqueta("Master"), 3);
    Comandos::EnviarSonido(P("SinGm"), Destino::PorNombre("MasterOBJ"), 4);
    EXPECT_EQ(w.Count("sound"), 4u);
    EXPECT_EQ(w.Faults(), 0u);

    // The first has an empty reference, the second a name that matches nothing. Each must end in a
    // fault and leave the count at 4.
    Comandos::EnviarSonido(P("SinGm"), P("SinGm").Master(), 5);
    Comandos::EnviarSonido(P("SinGm"), Destino::PorNombre("NoSuchObject"), 6);
    // An inactive controller is found neither by tag nor by name, which gives the other two of the
    // four faults.
    w.Obj("MenuController").SetActive(false);
    Comandos::ATCMenu(P(), Comandos::MenuPor::Etiqueta, true, 0);
    Comandos::ATCMenu(P(), Comandos::MenuPor::Nombre, true, 0);
    // The menu commands were given a wait of 0, so they look for their target only in a later
    // frame.
    w.Frames(1);
    EXPECT_EQ(w.Count("sound"), 4u);
    EXPECT_EQ(w.Faults(), 4u) << "each missing target is one content fault";
}

TEST_F(DelayedCommands, ImmediateFormsActAtOnce) {
    Comandos::Fade(P(), P().Master(), true, 2.0f);
    EXPECT_TRUE(w.Get<mireva::Fade>("MasterOBJ").isInTransition);
    Comandos::EnviarSubtitulo(P(), P().Master(), 3);
    EXPECT_EQ(w.Label("Sub"), "Ok, let's turn on the lights first.");
    Comandos::BorrarSubtitulos(P(), P().Master());
    Comandos::ATCPlayer(P(), P().Master(), true);
    EXPECT_EQ(w.Count("player_body", {{"on", true}}), 1u);
    // Clearing is checked after a frame, whereas the subtitle above is read from the label at
    // once.
    w.Frames(1);
    EXPECT_EQ(w.Label("Sub"), "");
}

TEST_F(DelayedCommands, ReiniciarJuegoReloadsTheLaunchSceneAfterItsWait) {
    // A marker on the old master: if it survived the reload, the language would still be 1 at the
    // end.
    w.Get<mireva::Subtitulos>("MasterOBJ").SetIdioma(1);
    Comandos::ReiniciarJuego(P(), 2);
    w.Seconds(1.95);
    // The one load counted here is the world's own start; the restart, due at 2 s, has to bring it
    // to 2.
    EXPECT_EQ(w.Count("scene_loaded"), 1u);
    w.Seconds(0.1);
    EXPECT_EQ(w.Count("scene_loaded"), 2u);
    EXPECT_EQ(w.Get<mireva::Subtitulos>("MasterOBJ").idioma, 0) << "a fresh game master";
}

TEST_F(DelayedCommands, EliminarOBJRemovesItsObjectsWhenDue) {
    engine::ObjectRef a, b;
    a = &w.Obj("Piso");
    b = &w.Obj("SinGm");
    // Due at 0.5 s, well before the check at 0.9 s, so a removal by this form would be caught
    // there.
    Comandos::EliminarOBJ(P(), 1, {a, b}, 0.5f);  // a zone's form with opc 1 removes nothing
    Comandos::EliminarOBJ(P(), 0, {a}, 1.0f);
    // The form without `opc` removes its objects just as `opc` 0 does. Both are due at 1 s,
    // between the checks at 0.9 s and 1.1 s, and a reference turns false once its object is gone.
    Comandos::EliminarOBJ(P(), {b}, 1.0f);
    w.Seconds(0.9);
    EXPECT_TRUE(a && b);
    w.Seconds(0.2);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);

    engine::ObjectRef c;
    c = &w.Obj("PorTag");
    // Five references are too many for one command. It is refused as a whole, with one fault,
    // instead of removing the first few.
    Comandos::EliminarOBJ(P(), {c, c, c, c, c}, 0.1f);  // more than one command holds
    w.Seconds(0.2);
    EXPECT_TRUE(c) << "refused whole";
    EXPECT_EQ(w.Count("fault"), 1u);
}

}  // namespace
