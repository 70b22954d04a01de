// The trigger zones by name against the story state: each row's conditions and
// one-shot guard, entries before and after her defeat and within or after the
// 7 s, a second entry, other objects; the arcade moment, the apparition, the
// doors closing and Mireva's 28 s return scene.
#include <functional>
#include <gtest/gtest.h>

#include "antagonist/GhostWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Pawn.h"
#include "world/EventoObjetos.h"
#include "world/Eventos.h"
#include "world/EventosTr.h"
#include "world/Puertas.h"

namespace {

using mireva::EventosTr;
using nlohmann::json;
using test::GhostWorld;
using test::GhostWorldSetup;

// Added in the timelines for records that appear on the frame after the entry.
constexpr double kFrame = 1.0 / 60.0;

json Zona(const char* name, float x, json campos) {
    // campos is taken by value, so the fields shared by the zones are added to a copy that then
    // becomes the component itself. The box is 2 units wide and centred at height 1, so it reaches
    // from the floor up to 2.
    campos["type"] = "EventosTr";
    campos["mireva"] = "MirevaFigura";
    campos["pos"] = "MarcaZona";
    return {{"name", name},
            {"position", {x, 0, -10}},
            {"components", {{{"type", "BoxCollider"}, {"size", {2, 2, 2}}, {"center", {0, 1, 0}}, {"isTrigger", true}}, campos}}};
}
json Caja(const char* name, bool active, const char* tag = "") {
    // A bare object with no components. It exists only to be switched on, removed or passed in as
    // the body that enters a zone.
    return {{"name", name}, {"active", active}, {"tag", tag}};
}
json Maquina(const char* name) {
    return {{"name", name},
            {"children", {{{"name", "Cabina"}}}},  // the drawn cabinet its rocking moves
            {"components", {{{"type", "Animator"}, {"controller", "arcade"}}, {{"type", "EventoObjetos"}}}}};
}
json Puerta(const char* name) {
    // The Puertas component, the animator and the audio source go together, since the tests read
    // both the abierta flag and the animator's state.
    return {{"name", name},
            {"tag", "Puerta"},
            {"components",
             {{{"type", "Puertas"}, {"ac_puertaAbrir", "puerta_abrir"}, {"ac_puertaCerrada", "puerta_cerrada"}},
              {{"type", "Animator"}, {"controller", "door"}},
              {{"type", "AudioSource"}}}}};
}

// The five zones in a row at z = -10 with everything their rows touch, and the
// arcade start's object so that the story director can switch the second machines on.
GhostWorldSetup Zonas() {
    GhostWorldSetup setup;
    // No Mireva at the start, so each one the tests count was created by a zone.
    setup.withGhost = false;
    setup.player = {0, 0, 0};
    setup.objects = {
        Zona("ETR1", -20, {{"exp01", "Exp01"}, {"exp02", "Exp02"}, {"arc1", "Arcade1"}, {"arc2", "Arcade2"}}),
        Zona("ETR2", -10, json::object()),
        Zona("ETR3", 0, json::object()),
        Zona("ETR4", 10,
             {{"rayos", "Rayos"}, {"colpas", "ColPas"}, {"puerta4", "Puerta_04"}, {"puerta5", "Puerta_05"},
              {"corazonesUI", "CorazonesUI"}}),
        Zona("ETR5", 20, {{"colPuertas", "ColPuertas"}, {"puerta4", "Puerta_04"}, {"puerta5", "Puerta_05"}}),
        Caja("Exp01", false), Caja("Exp02", false), Maquina("Arcade1"), Maquina("Arcade2"),
        {{"name", "MarcaZona"}, {"position", {0, 0, -14}}},
        Caja("Rayos", true), Caja("CorazonesUI", false), Caja("ColPuertas", false), Caja("Rotas", true, "Arcades"),
        {{"name", "ColPas"}, {"active", false}, {"children", {Caja("Figura", true, "Ghost")}}},
        Puerta("Puerta_04"), Puerta("Puerta_05"),
        {{"name", "Maquinas2"}, {"active", false}}, Caja("Cubo", true, "Cubo"), Caja("Cuerpo", true, "Conejo"),
        {{"name", "ESArc"}, {"tag", "ESArc"}, {"components", {{{"type", "Arcade"}, {"arcades2", "Maquinas2"}}}}}};
    return setup;
}

// One world of zones and what a test does in it.
struct Mundo {
    Mundo() : w(Zonas()) { w.w.Seconds(5.5); }  // past the arcade start
    EventosTr& Zone(const char* name) { return *w.Obj(name).GetComponent<EventosTr>(); }
    // The story flags are the ones on MasterOBJ. The arcade machines carry an EventoObjetos of
    // their own, which these tests do not touch.
    mireva::EventoObjetos& Banderas() { return *w.Obj("MasterOBJ").GetComponent<mireva::EventoObjetos>(); }
    mireva::Eventos& Director() { return *w.Obj("MasterOBJ").GetComponent<mireva::Eventos>(); }
    // Calls the trigger handler directly, without moving a body, so an entry happens at an exact
    // moment and can be made by any named object.
    void Entrar(const char* zona, const char* quien = "Player") { Zone(zona).OnTriggerEnter(w.Obj(quien)); }
    size_t Zona(const char* name, const char* action) { return w.w.Count("zone", {{"name", name}, {"action", action}}); }
    // False both for an object that is switched off and for one that has been removed, because
    // FindByName returns null in either case.
    bool Activo(const char* name) { return w.E().FindByName(name) != nullptr; }
    double Now() { return w.E().GetTime().time; }
    // Sets only the flag. Her defeat is not played, so escFinal does not follow 7 s later and a
    // test has to set it itself.
    void Derrota() { Director().mireva_viva = false; }
    GhostWorld w;
};

// Inheriting from Mundo lets each test use the helpers by plain name on a world of its own.
class Zones : public ::testing::Test, public Mundo {};

TEST_F(Zones, EachZoneAgainstItsFlagsAndItsGuard) {
    struct Caso {
        const char* zona;
        // Runs on a new world before the entries, so a row can combine flags freely without
        // disturbing the next one.
        std::function<void(Mundo&)> estado;  // the story state before the entry
        bool juega;
    };
    // The index is captured by value because the returned function is called long after bandera
    // has ended.
    auto bandera = [](int i) { return [i](Mundo& z) { z.Banderas().evs[size_t(i)] = true; }; };
    auto nada = [](Mundo&) {};
    // evs[5] arms the two apparition zones and evs[11] says the apparition has been used. With
    // both set, neither zone may play.
    auto ambas = [](Mundo& z) { z.Banderas().evs[5] = z.Banderas().evs[11] = true; };
    const Caso casos[] = {
        {"ETR1", nada, false},
        {"ETR1", bandera(3), true},
        {"ETR2", nada, false},
        {"ETR2", bandera(5), true},
        {"ETR3", bandera(5), true},
        {"ETR2", ambas, false},
        {"ETR3", ambas, false},
        {"ETR4", nada, false},                                       // before her defeat
        {"ETR4", [](Mundo& z) { z.Derrota(); }, false},               // within the 7 s after it
        {"ETR4", [](Mundo& z) { z.Director().escFinal = true; }, false},  // escFinal alone: she lives
        {"ETR4", [](Mundo& z) { z.Derrota(), z.Director().escFinal = true; }, true},
        {"ETR5", nada, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.zona + std::string(caso.juega ? " plays" : " stays armed"));
        Mundo m;  // each case on a fresh world
        caso.estado(m);
        // This entry comes before the player's, while the zone is still unused. Another object
        // must leave no record, not even "ignored".
        m.Entrar(caso.zona, "CorazonesOBJ");  // not the player: nothing at all
        EXPECT_EQ(m.w.w.Count("zone"), 0u);
        m.Entrar(caso.zona);
        EXPECT_EQ(m.Zona(caso.zona, "entered"), caso.juega ? 1u : 0u);
        m.Entrar(caso.zona);
        EXPECT_EQ(m.Zona(caso.zona, "entered"), caso.juega ? 1u : 0u) << "a zone plays once";
        // Both player entries count. A zone that plays logs one "entered" and then one "ignored",
        // while one whose conditions fail logs "ignored" twice.
        EXPECT_EQ(m.Zona(caso.zona, "ignored"), caso.juega ? 1u : 2u);
    }
}

TEST_F(Zones, OnlyTheFirstOfTheTwoApparitionZonesSummonsAndItUnlocksTheDoors) {
    // One flag arms ETR2 and ETR3 alike. Entering ETR2 sets evs[11], which is why ETR3 is ignored
    // afterwards although it was not entered before.
    Banderas().evs[5] = true;
    double t0 = Now();
    Entrar("ETR2");
    w.w.Seconds(0.1);
    test::ExpectTimeline(w.w, t0,
                         {{0.0, "object_created", {{"name", "Mireva"}}},
                          {0.0, "story", {{"flag", "evs[11]"}, {"value", true}}},
                          {kFrame, "sound", {{"number", 4}}}});
    Entrar("ETR3");
    EXPECT_EQ(Zona("ETR3", "ignored"), 1u);
    EXPECT_EQ(w.w.Count("object_created", {{"name", "Mireva"}}), 1u);
}

TEST_F(Zones, TheArcadeMomentWakesTheMachinesAndChangesTheSong) {
    // An entry made too early is ignored without using the zone up, so the same zone can still
    // play once evs[3] is set.
    Entrar("ETR1");
    EXPECT_EQ(Zona("ETR1", "ignored"), 1u) << "before the second cassette";
    Banderas().evs[3] = true;
    double t0 = Now();
    Entrar("ETR1");
    EXPECT_TRUE(Activo("Exp01") && Activo("Exp02"));
    // The parameter names are crossed: the first machine gets "Arcade2" and the second gets
    // "Arcade". Swapping them to match the objects would break both checks.
    EXPECT_TRUE(w.Obj("Arcade1").GetComponent<engine::Animator>()->GetBool("Arcade2"));
    EXPECT_TRUE(w.Obj("Arcade2").GetComponent<engine::Animator>()->GetBool("Arcade"));
    // Just past the 2 s after which Exp01 and Exp02 are removed. They have to be checked as
    // switched on before this wait.
    w.w.Seconds(2.1);
    test::ExpectTimeline(w.w, t0,
                         {{kFrame, "sound", {{"number", 0}}},
                          {2.0, "object_removed", {{"name", "Exp01"}}},
                          {2.0, "object_removed", {{"name", "Exp02"}}}});
    EXPECT_EQ(w.Faults(), 0u);
}

TEST_F(Zones, TheLastZoneClosesTheDoorsAndTheReturnOpensThemAgain) {
    double t0 = Now();
    Entrar("ETR5");
    EXPECT_TRUE(Activo("ColPuertas"));
    // Covers the removal of Rotas at 3 s, an object reached through its "Arcades" tag and not
    // through a field of the zone.
    w.w.Seconds(3.1);
    test::ExpectTimeline(w.w, t0,
                         {{kFrame, "door", {{"name", "Puerta_04"}, {"action", "close"}}},
                          {kFrame, "door", {{"name", "Puerta_05"}, {"action", "close"}}},
                          {3.0, "object_removed", {{"name", "Rotas"}}}});
    // ETR4 needs both the defeat and escFinal. Either one alone leaves it waiting, and the doors
    // would stay closed.
    Derrota();
    Director().escFinal = true;
    Entrar("ETR4");
    // The return scene opens the doors at 10 s. The two further seconds give the animator time to
    // finish and settle in "Open".
    w.w.Seconds(12.0);
    for (const char* puerta : {"Puerta_04", "Puerta_05"}) {
        EXPECT_TRUE(w.Obj(puerta).GetComponent<mireva::Puertas>()->abierta) << puerta;
        EXPECT_EQ(w.Obj(puerta).GetComponent<engine::Animator>()->StateName(), "Open") << puerta;
    }
}

TEST_F(Zones, MirevasReturnTakesTwentyEightSeconds) {
    Derrota();
    Director().escFinal = true;
    double t0 = Now();
    Entrar("ETR4");
    EXPECT_TRUE(Activo("ColPas"));
    // One second beyond the last record. The screen goes black just after 7 s and starts to clear
    // at 27 s, so the doors, the hearts and the removal of Figura all fall in the dark.
    w.w.Seconds(29.0);
    test::ExpectTimeline(
        w.w, t0,
        {{0.0, "object_created", {{"name", "Mireva"}}},
         {kFrame, "pause_menu_available", {{"available", false}}},
         {kFrame, "sound", {{"number", 3}}},
         {7.0, "object_removed", {{"name", "Rayos"}}},
         {7.0 + kFrame, "fade", {{"direction", "to_black"}, {"duration", 0.0}}},
         {7.0 + kFrame, "player_body", {{"on", false}}},
         {7.0 + kFrame, "sound", {{"number", 15}}},
         {10.0, "subtitle_shown", {{"number", 10}}},
         {10.0, "door", {{"name", "Puerta_04"}, {"action", "open"}}},
         {10.0, "door", {{"name", "Puerta_05"}, {"action", "open"}}},
         {20.0, "object_created", {{"name", "CorazonesOBJ"}}},
         {20.0, "object_removed", {{"name", "Figura"}}},
         {27.0, "fade", {{"direction", "from_black"}, {"duration", 1.0}}},
         {28.0, "player_body", {{"on", true}}}});
    EXPECT_TRUE(Activo("CorazonesUI"));
    // The zone has no field for this object. It is reached through the Arcade component on ESArc,
    // so that object must be part of the setup.
    EXPECT_TRUE(Activo("Maquinas2")) << "the second machines";
    EXPECT_EQ(w.Faults(), 0u);
}

TEST_F(Zones, ThePlayerWalkingInFiresAZone) {
    engine::Pawn* pawn = nullptr;
    // The cast finds the pawn through its base class, whatever its concrete type is, and the
    // assertion below stops the test if there is none.
    for (const auto& c : w.Player().Components())
        if (auto* p = dynamic_cast<engine::Pawn*>(c.get())) pawn = p;
    ASSERT_TRUE(pawn);
    // This is the centre of ETR5, the one zone in the table that plays without any story flag.
    // Unlike Entrar, the move leaves it to the engine to notice the overlap during the next
    // frames.
    pawn->TeleportTo({20, 0, -10});
    w.w.Frames(3);
    EXPECT_EQ(Zona("ETR5", "entered"), 1u);
}

}  // namespace
