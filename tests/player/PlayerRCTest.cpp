// The interaction ray: what a press of the action or talisman button does,
// by the tag and name of what the camera looks at and by the reach rules.
#include <gtest/gtest.h>

#include "antagonist/GhostWorld.h"
#include "engine/core/Engine.h"
#include "player/PlayerRC.h"
#include "world/Inventario.h"

namespace {

using mireva::PlayerRC;
using nlohmann::json;
using test::GhostWorld;
using test::GhostWorldSetup;

// The limits themselves are out of reach. As a float, 1.7 widens to about 1.70000005, which lies
// above the double 1.7, and 2.2 behaves likewise.
TEST(PlayerRCReach, DistancesAreFloatsComparedWithTheWideLimits) {
    const struct {
        float distancia;
        bool alcance, mina;
    } casos[] = {{0.0f, true, true}, {1.69f, true, true}, {1.7f, false, true}, {1.71f, false, true},
                 {2.19f, false, true}, {2.2f, false, false}, {2.21f, false, false}};
    for (const auto& caso : casos) {
        EXPECT_EQ(mireva::AlAlcance(caso.distancia), caso.alcance) << caso.distancia;
        EXPECT_EQ(mireva::AlAlcanceDeMina(caso.distancia), caso.mina) << caso.distancia;
    }
}

TEST(PlayerRCReach, TheDoorsNamedInTheListAreLockedAndEveryOtherOpens) {
    using mireva::UsoPuerta;
    // Not a range: Puerta_08 is missing here and opens. The match is on the full name, so Puerta_4
    // is not taken for Puerta_04.
    for (const char* cerrada : {"Puerta_04", "Puerta_05", "Puerta_06", "Puerta_07", "Puerta_09", "Puerta_10"})
        EXPECT_EQ(mireva::UsoDePuerta(cerrada), UsoPuerta::Cerrada) << cerrada;
    for (const char* abre : {"Puerta_01", "Puerta_02", "Puerta_03", "Puerta_08", "Puerta_11", "Puerta_4", "Puerta"})
        EXPECT_EQ(mireva::UsoDePuerta(abre), UsoPuerta::Abrir) << abre;
}

// Something the camera (1.6 above the player's feet, looking along +Z) sees
// straight ahead: its origin on the floor `z` ahead, its box at eye height.
json Ahead(const std::string& name, const std::string& tag, float z, json components = json::array()) {
    // The components come by value, so the collider is added to a copy. The box is 0.3 deep, which
    // puts its near face 0.15 in front of the origin: an object at 1.7 has its face at 1.55.
    components.push_back({{"type", "BoxCollider"}, {"center", {0, 1.6, 0}}, {"size", {0.4, 0.4, 0.3}}});
    return {{"name", name}, {"tag", tag}, {"position", {0, 0, z}}, {"components", components}};
}

// The player stands at the origin with no ghost, so an object's z is also its distance from the
// player.
GhostWorldSetup Room(std::vector<json> objects) {
    GhostWorldSetup setup;
    setup.withGhost = false;
    setup.player = {0, 0, 0};
    setup.objects = objects;  // a vector: a braced list of one object stays a list of one
    return setup;
}

PlayerRC& Ray(GhostWorld& w) { return *w.Player().GetComponent<PlayerRC>(); }
mireva::Inventario& Inventory(GhostWorld& w) { return *w.Obj("MasterOBJ").GetComponent<mireva::Inventario>(); }

// At z 1.7 the box face is well within 1.7, yet the object is not used; only the origin's distance
// counts. The name is still recorded and logged, so reach limits the use and not the recognition.
TEST(PlayerRCAction, AnObjectIsUsedWhenItsOriginIsWithinReach) {
    const struct {
        float z;
        bool usado;
    } casos[] = {{1.69f, true}, {1.7f, false}, {1.71f, false}};
    for (const auto& caso : casos) {
        GhostWorld w(Room({Ahead("VHS4", "Objeto", caso.z)}));
        Ray(w).Accion();
        EXPECT_EQ(w.Logs("bla"), 1u);
        EXPECT_EQ(Ray(w).nombreObj, "VHS4");
        EXPECT_EQ(w.Logs("VHS4"), 2u) << "the name, twice";
        EXPECT_EQ(w.w.Count("object_event", {{"name", "VHS4"}}), caso.usado ? 1u : 0u)
            << caso.z << " (the box itself is closer)";
    }
}

TEST(PlayerRCAction, EachTagGoesWhereItBelongs) {
    // Puerta rows carry a sound source and an animator along with Puertas, and the test asks that
    // opening and refusing both pass without a content fault.
    const json puertas = {{{"type", "Puertas"}, {"ac_puertaAbrir", "puerta_abrir"}, {"ac_puertaCerrada", "puerta_cerrada"}},
                          {{"type", "AudioSource"}},
                          {{"type", "Animator"}, {"controller", "door"}}};
    const json eventos = {{{"type", "EventoObjetos"}}};
    const struct {
        const char* nombre;
        const char* tag;
        json components;
        const char* kind;  // what the press leads to in the trace
        json match;
    } casos[] = {
        {"Revista", "Objeto", json::array(), "object_event", {{"name", "Revista"}, {"object", "MasterOBJ"}}},
        {"Puerta_05", "Puerta", puertas, "door", {{"name", "Puerta_05"}, {"action", "locked"}}},
        {"Puerta_03", "Puerta", puertas, "door", {{"name", "Puerta_03"}, {"action", "open"}}},
        {"Casillero", "ObjAnimado", eventos, "object_event", {{"name", "Casillero"}, {"object", "Casillero"}}},
        {"Talisman7", "Talisman", eventos, "inventory", {{"item", 2}, {"count", 1}}},
        {"Caja", "Untagged", json::array(), "", json::object()},
    };
    for (const auto& caso : casos) {
        // At 1.2 each object is within reach, so the tag and name alone decide the outcome.
        GhostWorld w(Room({Ahead(caso.nombre, caso.tag, 1.2f, caso.components)}));
        Ray(w).Accion();
        w.w.Frames(1);
        // Adds up all three kinds, so a press that also set off a second route would show. The
        // untagged box must leave the sum at 0.
        size_t hechos = w.w.Count("object_event") + w.w.Count("door") + w.w.Count("inventory");
        EXPECT_EQ(hechos, *caso.kind ? 1u : 0u) << caso.nombre;
        if (*caso.kind) {
            EXPECT_EQ(w.w.Count(caso.kind, caso.match), 1u) << caso.nombre;
        }
        EXPECT_EQ(w.Faults(), 0u) << caso.nombre;
        if (std::string(caso.tag) == "Talisman") {
            // Removal is looked for after the one frame stepped above, with no second press.
            EXPECT_EQ(w.w.Count("object_removed", {{"name", "Talisman7"}}), 1u) << "taken in the same press";
        }
    }
}

// Its own EventoObjetos, never the game master's: without one the press is a content fault.
TEST(PlayerRCAction, AnAnimatedObjectAnswersWithItsOwnEvents) {
    GhostWorld w(Room({Ahead("Casillero", "ObjAnimado", 1.2f)}));
    Ray(w).Accion();
    EXPECT_EQ(w.w.Count("object_event"), 0u) << "the master's object events stay out of it";
    // Exactly one fault and no event: the press found the object in reach but nothing on it to
    // answer.
    EXPECT_EQ(w.Faults(), 1u);
}

// Laid mines carry the tag "Talisman" too (the recovery removes them by it);
// their volume is a trigger, which the ray passes, so a mine is never taken back.
TEST(PlayerRCAction, ALaidMineIsNotTakenBackATalismanLyingThereIs) {
    const struct {
        const char* templ;
        bool tomado;
    } casos[] = {{"Talisman", false}, {"Talismanes", true}};
    for (const auto& caso : casos) {
        GhostWorld w(Room({}));
        w.E().Instantiate({caso.templ}, {0, 0, 1.0f}, {}, caso.templ);
        w.w.Frames(1);
        // Aimed just above the floor at the object's place, so that both templates are tried along
        // the same line.
        w.Obj("MainCamera").transform.LookAt({0, 0.1f, 1.0f});
        Ray(w).Accion();
        w.w.Frames(1);
        // The inventory and the removal are checked together, since a talisman taken must both be
        // counted and leave the scene.
        EXPECT_EQ(Inventory(w).talismanes, caso.tomado ? 1 : 0) << caso.templ;
        EXPECT_EQ(w.w.Count("object_removed"), caso.tomado ? 1u : 0u) << caso.templ;
    }
}

TEST(PlayerRCAction, AWallInFrontOfADoorHidesIt) {
    // The door at 1.5 is itself within reach, so only the box at 1.0 in front of it can keep it
    // shut.
    GhostWorld w(Room({Ahead("Puerta_01", "Puerta", 1.5f, {{{"type", "Puertas"}}}), Ahead("Muro", "Untagged", 1.0f)}));
    Ray(w).Accion();
    EXPECT_EQ(Ray(w).tagS, "Untagged");
    EXPECT_EQ(w.w.Count("door"), 0u);
}

TEST(PlayerRCAction, LookingAtNothingLeavesTheLastHit) {
    GhostWorld w(Room({Ahead("VHS1", "Objeto", 1.2f)}));
    Ray(w).Accion();
    // Moved back and tilted up, as a negative pitch looks upwards, so the ray meets nothing.
    w.Obj("Player").transform.SetPosition({0, 0, -5});
    w.Obj("MainCamera").transform.localRotation = engine::EulerDegrees({-80, 0, 0});  // at the sky
    Ray(w).Accion();
    EXPECT_EQ(Ray(w).nombreObj, "VHS1");
    EXPECT_EQ(Ray(w).tagS, "Objeto");
    // Still the one event of the first press: the remembered name and tag are left over, and are
    // not acted on again.
    EXPECT_EQ(w.w.Count("object_event"), 1u);
}

TEST(PlayerRCTalisman, IsLaidOnlyOnTheFloorWithinReachWhileOneIsHeld) {
    const struct {
        const char* caso;
        int held;
        // For the point at 2.1 the camera, 1.6 up, is about 2.64 away, beyond 2.2, yet the
        // talisman is laid. The limit therefore does not apply to the length of the ray; from the
        // player's origin the same point is 2.1 away.
        float z;           // the floor point the camera looks at
        bool onWall;       // a wall in the way instead
        bool laid;
    } casos[] = {{"floor at 2.1", 1, 2.1f, false, true},     {"none held", 0, 2.1f, false, false},
                 {"floor at 2.2", 2, 2.2f, false, false},    {"floor at 2.3", 2, 2.3f, false, false},
                 {"wall at 1.5", 2, 2.1f, true, false}};
    for (const auto& caso : casos) {
        json objects = json::array();
        // The line of sight to 2.1 is about 0.46 high when it passes z 1.5, so it meets the wall
        // before the floor.
        if (caso.onWall) objects.push_back(test::Wall("Muro", {0, 0.5f, 1.5f}, {3, 1, 0.2f}));
        GhostWorld w(Room(objects));
        Inventory(w).talismanes = caso.held;
        w.Obj("MainCamera").transform.LookAt({0, 0, caso.z});
        Ray(w).SetTalisman();
        w.w.Frames(1);
        bool laid = w.w.Count("object_created", {{"name", "Talisman"}}) == 1;
        EXPECT_EQ(laid, caso.laid) << caso.caso;
        // The stock drops only when one is really laid; a refused press costs nothing.
        EXPECT_EQ(Inventory(w).talismanes, caso.held - (caso.laid ? 1 : 0)) << caso.caso;
        EXPECT_EQ(w.Sounds(1), caso.laid ? 1u : 0u) << caso.caso;
        if (laid) {
            engine::GameObject* mina = w.E().FindByName("Talisman");
            EXPECT_NEAR(mina->transform.Position().z, caso.z, 0.01f) << "at the hit point";
            EXPECT_NEAR(mina->transform.Position().y, 0.0f, 0.01f);
        }
    }
}

TEST(PlayerRCTalisman, EachPressLaysOneAndTheButtonStaysShown) {
    GhostWorld w(Room(json::array()));
    // Each call adds one talisman, so the three presses below are one more than the stock.
    Inventory(w).SetItems(2);
    Inventory(w).SetItems(2);
    for (int press = 0; press < 3; ++press) {
        // Aims at a new floor point each time. The last, 1.0 across and 1.5 ahead, is about 1.8
        // away and within reach, so the third press fails for want of a talisman and not for
        // distance.
        w.Obj("MainCamera").transform.LookAt({0.5f * float(press), 0, 1.5f});
        Ray(w).SetTalisman();
        w.w.Frames(1);
    }
    // Stops at 0 and does not go negative on the press without stock.
    EXPECT_EQ(Inventory(w).talismanes, 0);
    EXPECT_EQ(w.w.Count("object_created", {{"name", "Talisman"}}), 2u);
    EXPECT_TRUE(w.E().FindByName("BotonTalisman")) << "shown until the inventory hides it after a death";
}

}  // namespace
