// The doors by name: locked for good, the key, the story flag, free, the
// zones' swings, and the exit doors' ending once per game; their sounds from
// their own audio source, the swing on the hinge, and the way clear once open.
#include <gtest/gtest.h>
#include <set>

#include "antagonist/GhostWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/Raycast.h"
#include "world/EventoObjetos.h"
#include "world/Eventos.h"
#include "world/Inventario.h"
#include "world/Puertas.h"

namespace {

using mireva::Puertas;
using nlohmann::json;
using test::GhostWorld;
using test::GhostWorldSetup;

constexpr double kFrame = 1.0 / 60.0;
const char* const kNombres[] = {"Puerta_01", "Puerta_02", "Puerta_03", "Puerta_04", "Puerta_05", "Puerta_06",
                                "Puerta_07", "Puerta_08", "Puerta_09", "Puerta_10", "Puerta_11", "Puerta_12"};

// A door as the building hangs it: a leaf whose origin is the hinge at x, with
// its controller, its own audio source, its clips and a collider across the way.
json Puerta(const std::string& name, float x) {
    // The collider is centred 0.5 from the origin and 1 wide, so it reaches from the hinge at x to
    // x + 1, and from the ground to a height of 2.
    return {{"name", name},
            {"tag", "Puerta"},
            {"position", {x, 0, 10}},
            {"components",
             {{{"type", "Puertas"}, {"ac_puertaAbrir", "puerta_abrir"}, {"ac_puertaCerrada", "puerta_cerrada"}},
              {{"type", "Animator"}, {"controller", "door"}},
              {{"type", "AudioSource"}, {"spatial", true}},
              {{"type", "BoxCollider"}, {"center", {0.5, 1.0, 0}}, {"size", {1.0, 2.0, 0.06}}}}}};
}

// What the interaction ray calls on a door of that name.
void Probar(Puertas& puerta) {
    // Doors 09 and 10 are in this set as well: it is through PuertaCerrada that they start the
    // ending once cFinal is set. The remaining names go to AbrirPuerta.
    static const std::set<std::string> cerradas{"Puerta_04", "Puerta_05", "Puerta_06",
                                                "Puerta_07", "Puerta_09", "Puerta_10"};
    if (cerradas.count(puerta.gameObject().Name())) puerta.PuertaCerrada();
    else puerta.AbrirPuerta();
}

GhostWorldSetup Puertas_() {
    GhostWorldSetup setup;
    setup.withGhost = false;
    setup.player = {0, 0, 0};
    // The doors stand 3 apart, from x = -18 for Puerta_01 to x = 15 for Puerta_12, so leaves 1
    // unit wide neither touch nor block one another.
    for (size_t i = 0; i < std::size(kNombres); ++i) setup.objects.push_back(Puerta(kNombres[i], 3.0f * float(i) - 18.0f));
    return setup;
}

class Doors : public ::testing::Test {
protected:
    Doors() : w(Puertas_()) {}
    Puertas& De(const std::string& name) { return *w.Obj(name).GetComponent<Puertas>(); }
    engine::Animator& Animador(const std::string& name) { return *w.Obj(name).GetComponent<engine::Animator>(); }
    // Inside the class this name hides the free function, so the call needs the leading "::" to
    // reach it.
    void Probar(const std::string& name) { ::Probar(De(name)); }
    // Counts the events since the world began, so a test expecting one action of a kind must allow
    // for earlier tries on the same door.
    size_t Acciones(const std::string& name, const char* action) {
        return w.w.Count("door", {{"name", name}, {"action", action}});
    }
    size_t Clips(const std::string& name, const char* clip) {
        return w.w.Count("audio_play", {{"object", name}, {"clip", clip}, {"oneShot", true}});
    }
    mireva::Eventos& Director() { return *w.Obj("MasterOBJ").GetComponent<mireva::Eventos>(); }
    GhostWorld w;
};

TEST_F(Doors, EachNameAnswersTheKeyTheFlagAndTheEndOnItsOwn) {
    // One row is one door under one set of conditions. Many rows switch on conditions the door
    // must ignore: Puerta_01 stays locked with the flag and cFinal set but no key, and Puerta_08
    // with the key and cFinal but no flag 11. A null parametro means that none of the opening
    // parameters may be set.
    struct Caso {
        const char* nombre;
        bool llave, bandera11, cFinal;
        const char* primera;    // action of the first try
        const char* parametro;  // set by the first try, or null
        const char* segunda;    // action of the second try
    };
    const Caso casos[] = {
        {"Puerta_01", false, true, true, "locked", nullptr, "locked"},
        {"Puerta_01", true, false, false, "open", "Abrir", "locked"},
        {"Puerta_02", true, true, true, "locked", nullptr, "locked"},
        {"Puerta_03", false, false, false, "open", "Abrir2", "locked"},
        {"Puerta_04", true, true, true, "locked", nullptr, "locked"},
        {"Puerta_05", true, true, true, "locked", nullptr, "locked"},
        {"Puerta_06", true, true, true, "locked", nullptr, "locked"},
        {"Puerta_07", true, true, true, "locked", nullptr, "locked"},
        {"Puerta_08", true, false, true, "locked", nullptr, "locked"},
        {"Puerta_08", false, true, false, "open", "Abrir", "locked"},
        {"Puerta_11", true, false, true, "locked", nullptr, "locked"},
        {"Puerta_11", false, true, false, "open", "Abrir2", "locked"},
        {"Puerta_09", true, true, false, "locked", nullptr, "locked"},
        {"Puerta_09", false, false, true, "ending", nullptr, "locked"},
        {"Puerta_10", true, true, false, "locked", nullptr, "locked"},
        {"Puerta_10", false, false, true, "ending", nullptr, "locked"},
        {"Puerta_12", true, true, true, "locked", nullptr, "locked"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.nombre) + (caso.llave ? " key" : "") + (caso.bandera11 ? " flag11" : "") +
                     (caso.cFinal ? " cFinal" : ""));
        // Each row gets its own world, because an opened door, the story flag or an ending would
        // otherwise leak into the next row.
        GhostWorld mundo(Puertas_());
        auto& master = mundo.Obj("MasterOBJ");
        // The conditions are written straight into the master's components before the try, which
        // spares playing the story up to that point.
        master.GetComponent<mireva::Inventario>()->llave = caso.llave;
        master.GetComponent<mireva::EventoObjetos>()->evs[11] = caso.bandera11;
        master.GetComponent<mireva::Eventos>()->cFinal = caso.cFinal;
        auto* puerta = mundo.Obj(caso.nombre).GetComponent<Puertas>();
        ::Probar(*puerta);
        mundo.w.Frames(1);
        EXPECT_EQ(mundo.w.Count("door", {{"name", caso.nombre}, {"action", caso.primera}}), 1u);
        // An ending counts as opened too, so just "locked" leaves the door shut.
        EXPECT_EQ(puerta->abierta, std::string(caso.primera) != "locked");
        auto* animador = mundo.Obj(caso.nombre).GetComponent<engine::Animator>();
        // The four parameters are all read, so a door that sets the wrong one, or one too many,
        // fails. With a null parametro the expected value is false throughout.
        for (const char* p : {"Abrir", "Abrir2", "Abrir4", "Abrir5"})
            EXPECT_EQ(animador->GetBool(p), caso.parametro && std::string(p) == caso.parametro) << p;
        const char* clip = std::string(caso.primera) == "locked" ? "puerta_cerrada" : "puerta_abrir";
        EXPECT_EQ(mundo.w.Count("audio_play", {{"object", caso.nombre}, {"clip", clip}, {"oneShot", true}}), 1u);
        ::Probar(*puerta);
        mundo.w.Frames(1);
        // When both tries give the same action the log holds it twice. For Puerta_01 with the key
        // it holds "open" once and "locked" once.
        EXPECT_EQ(mundo.w.Count("door", {{"name", caso.nombre}, {"action", caso.segunda}}),
                  std::string(caso.primera) == caso.segunda ? 2u : 1u);
        EXPECT_EQ(mundo.Faults(), 0u);
    }
}

TEST_F(Doors, AScriptOpenedDoorIsSilentToTheRayAndCerrarPuertaShutsOnlyAnOpenOne) {
    // This door was never opened, so closing it must leave no event behind.
    De("Puerta_12").CerrarPuerta();
    EXPECT_EQ(Acciones("Puerta_12", "close"), 0u);
    De("Puerta_02").AbrirPuerta02();
    EXPECT_TRUE(Animador("Puerta_02").GetBool("Abrir"));
    Probar("Puerta_02");
    w.w.Frames(1);
    EXPECT_EQ(Acciones("Puerta_02", "locked"), 0u);
    // Neither clip has played, which covers the opening by script as well as the press that
    // followed it.
    EXPECT_EQ(Clips("Puerta_02", "puerta_abrir") + Clips("Puerta_02", "puerta_cerrada"), 0u);
    De("Puerta_02").CerrarPuerta();
    EXPECT_FALSE(De("Puerta_02").abierta);
    EXPECT_TRUE(Animador("Puerta_02").GetBool("Cerrar"));
    EXPECT_EQ(Acciones("Puerta_02", "close"), 1u);
}

TEST_F(Doors, TheZonesDoorsCloseAndOpenAgainEvenAfterClosing) {
    for (const char* nombre : {"Puerta_04", "Puerta_05"}) {
        SCOPED_TRACE(nombre);
        // The two doors have methods and closing parameters of their own, so this flag picks the
        // matching set for the lambdas and for the parameter check.
        bool cuatro = std::string(nombre) == "Puerta_04";
        auto abrir = [&] { cuatro ? De(nombre).AbrirPuerta04() : De(nombre).AbrirPuerta05(); };
        auto cerrar = [&] { cuatro ? De(nombre).CerrarPuerta04() : De(nombre).CerrarPuerta05(); };
        abrir();
        w.w.Seconds(2.0);
        EXPECT_EQ(Animador(nombre).StateName(), "Open");
        cerrar();
        w.w.Seconds(2.0);
        // After 2 s the animator is still in "Closing", so the next opening has to work from that
        // state and not from a shut one.
        EXPECT_EQ(Animador(nombre).StateName(), "Closing");
        abrir();
        w.w.Seconds(2.0);
        EXPECT_EQ(Animador(nombre).StateName(), "Open");
        EXPECT_FALSE(Animador(nombre).GetBool(cuatro ? "Cerrar4" : "Cerrar5")) << "the closing parameter is cleared";
        EXPECT_TRUE(De(nombre).abierta);
    }
}

TEST_F(Doors, AnOpenDoorSwingsOnItsHingeOutOfTheWay) {
    auto& puerta = w.Obj("Puerta_03");
    // The position is copied before the door moves, so both rays follow the same line through the
    // doorway.
    glm::vec3 hinge = puerta.transform.Position();
    // A ray along the way through the doorway, half a unit from the hinge.
    auto cruza = [&] {
        // The door stands at z = 10, so the ray runs from z = 8 to z = 12 at a height of 1,
        // through the middle of the shut leaf. Asking for this very door keeps a hit on something
        // else from counting.
        auto hit = engine::Raycast(w.E(), hinge + glm::vec3(0.5f, 1.0f, -2.0f), {0, 0, 1}, 4.0f, ~0u);
        return hit && hit->object == &puerta;
    };
    w.w.Frames(2);
    EXPECT_TRUE(cruza()) << "a shut door blocks the way";
    Probar("Puerta_03");
    w.w.Seconds(2.0);
    EXPECT_EQ(Animador("Puerta_03").StateName(), "Open");
    EXPECT_FALSE(cruza()) << "the open door lies out of the way";
}

TEST_F(Doors, TheEndingRunsOnceAndRestartsEighteenSecondsLater) {
    Director().cFinal = true;
    // Taken just before the press, so the timeline's offsets count from the moment the door is
    // tried.
    double t0 = w.E().GetTime().time;
    Probar("Puerta_09");
    test::ExpectTimeline(w.w, t0,
                         {{0.0, "door", {{"name", "Puerta_09"}, {"action", "ending"}}},
                          {0.0, "pause_menu_available", {{"available", false}}},
                          {0.0, "audio_play", {{"object", "Puerta_09"}, {"clip", "puerta_abrir"}}},
                          {0.0, "fade", {{"direction", "to_black"}, {"duration", 2.0}}},
                          {0.0, "sound", {{"number", 16}}},
                          {0.0, "player_body", {{"on", false}}}});
    // The other exit door and a second press never replay it.
    Probar("Puerta_10");
    Probar("Puerta_09");
    // 17.9 s here and 0.2 s later put the two scene checks on either side of the 18 s mark. The
    // first load counted is the one the test began with.
    w.w.Seconds(17.9);
    EXPECT_EQ(w.w.Count("scene_loaded"), 1u) << "not yet";
    test::ExpectTimeline(w.w, t0,
                         {{3.0, "subtitle_shown", {{"number", 12}}},
                          {11.0, "subtitle_shown", {{"number", 1}}}});
    // The endings are counted over all doors, since the press on the other exit must not add one.
    // The kind is tested first because events of another kind need not have an "action" to read.
    size_t endings = 0;
    for (const auto& e : w.w.Events()) endings += e["kind"] == "door" && e["action"] == "ending";
    EXPECT_EQ(endings, 1u);
    w.w.Seconds(0.2);
    EXPECT_EQ(w.w.Count("scene_loaded"), 2u) << "the launch scene again, 18 s after the door opened";
}

TEST_F(Doors, APressWhileThePauseMenuHoldsTimeStillEndsNothing) {
    Director().cFinal = true;
    // With a time scale of 0 frames still run but game time stands still, as under the pause menu.
    w.E().GetTime().timeScale = 0.0f;
    Probar("Puerta_10");
    w.w.Frames(2);
    EXPECT_EQ(Acciones("Puerta_10", "ending"), 0u);
    EXPECT_FALSE(De("Puerta_10").abierta);
    w.E().GetTime().timeScale = 1.0f;
    // The same door answers now, so the press during the pause left no mark that would use up the
    // one ending.
    Probar("Puerta_10");
    EXPECT_EQ(Acciones("Puerta_10", "ending"), 1u) << "after the pause the door ends the game";
}

}  // namespace
