// The level start: the placement table over many seeds, the timeline from the
// level's appearance, and the section triggers.
#include <gtest/gtest.h>

#include <map>

#include "shell/ATCObjs.h"
#include "shell/EventoTR.h"
#include "shell/InicioCarga.h"
#include "shell/MasterWorld.h"

namespace {

using gametest::MasterWorld;

// 22 markers along x (each turned), 15 drawers, three keys and a lever, three sections.
std::string Level() {
    // Returns a run of objects without the enclosing list, to be placed among those MasterWorld
    // sets up. Markers and drawers are written together with the paths that InicioCarga uses to
    // refer to them, so both lists keep the same order and an index is also a place or drawer
    // number.
    std::string markers, drawers, posiciones, cajones;
    // Each marker has its own position and turn, so an item put at the wrong one is noticed: Pos7
    // stands at x = 7 turned by 70 degrees, Pos8 at x = 8 turned by 80.
    for (int i = 0; i < 22; ++i) {
        std::string n = "Pos" + std::to_string(i);
        markers += (i ? ", " : "") + std::string(R"({"name": ")") + n + R"(", "position": [)" + std::to_string(i) +
                   R"(, 1, 0], "rotation": [0, )" + std::to_string(10 * i) + ", 0]}";
        posiciones += (i ? ", \"Marcas/" : "\"Marcas/") + n + "\"";
    }
    for (int i = 0; i < 15; ++i) {
        std::string n = "Cajon" + std::to_string(i);
        drawers += (i ? ", " : "") + std::string(R"({"name": ")") + n + R"(", "position": [0, 2, )" +
                   std::to_string(i) + "]}";
        cajones += (i ? ", \"salonP1/" : "\"salonP1/") + n + "\"";
    }
    return R"({"name": "InicioCarga", "components": [
        {"type": "ATCObjs", "patio": "patio", "salonP1": "salonP1", "piso2": "piso2"},
        {"type": "InicioCarga", "llaves": ["Llaves/Llave", "Llaves/Llave2", "Llaves/Llave3", "Llaves/Palanca"],
         "posiciones": [)" + posiciones + R"(], "cajones": [)" + cajones + R"(]}]},
        {"name": "Marcas", "children": [)" + markers + R"(]},
        {"name": "Llaves", "children": [{"name": "Llave"}, {"name": "Llave2"}, {"name": "Llave3"}, {"name": "Palanca"}]},
        {"name": "patio"}, {"name": "salonP1", "children": [)" + drawers + R"(]}, {"name": "piso2"},
        {"name": "Evtr1", "components": [{"type": "EventoTR"}]}, {"name": "Evtr3", "components": [{"type": "EventoTR"}]},
        {"name": "Evtr9", "components": [{"type": "EventoTR"}]}, {"name": "Caja", "tag": "Objeto"})";
}

struct Fila {
    int item;
    std::map<int, int> lugares;  // place -> drawer (-1 outside any drawer)
};
// The expected table, written out by hand so that the test does not depend on the component's own.
// Its rows are indexed by item number, so their order must follow `item`. Place 13, for example,
// belongs to item 2 and lies in drawer 9.
const Fila kTabla[] = {
    {0, {{0, -1}, {1, -1}, {2, 0}, {3, 1}, {4, 2}}},
    {1, {{19, 12}, {20, 13}, {21, 14}}},
    {2, {{13, 9}, {14, 10}, {15, 11}}},
    {3, {{9, -1}, {10, -1}, {11, -1}}},
};
// Same order as `llaves` in the level, since the item number in an event indexes this list too.
const char* kItems[] = {"Llave", "Llave2", "Llave3", "Palanca"};

TEST(InicioCarga, PlacesEachItemAmongItsPlacesEvenlyAndInsideTheDrawersTheTableGives) {
    MasterWorld w(Level());
    auto& inicio = w.Get<mireva::InicioCarga>("InicioCarga");
    const int kStarts = 3000;
    std::map<std::pair<int, int>, int> counts;  // (item, place) -> times
    // One world serves all starts: each round reseeds the generator and places the four items
    // again, moving them from where the last round left them. No frame runs in the loop, so the
    // level's own timed start cannot interfere.
    for (int seed = 0; seed < kStarts; ++seed) {
        w.E().GetRandom().Seed(uint64_t(seed));
        ASSERT_TRUE(inicio.SetPosLlaveCH() && inicio.SetLlaveEST() && inicio.SetLlaveS3() && inicio.SetPalanca());
        const auto& events = w.W().Events();
        // Each of the four calls adds one event, so the last four belong to this seed. The item is
        // read from the event, and the order of the calls does not matter.
        for (size_t k = events.size() - 4; k < events.size(); ++k) {
            const auto& e = events[k];
            ASSERT_EQ(e["kind"], "key_placed");
            int item = e["item"], place = e["place"];
            const Fila& fila = kTabla[item];
            ASSERT_TRUE(fila.lugares.count(place)) << "item " << item << " at place " << place;
            int drawer = fila.lugares.at(place);
            // An item outside any drawer must report null, not the -1 this table uses.
            EXPECT_EQ(e["drawer"], drawer >= 0 ? nlohmann::json(drawer) : nlohmann::json(nullptr));
            engine::GameObject& object = w.Obj(kItems[item]);
            engine::GameObject& marker = w.Obj("Pos" + std::to_string(place));
            EXPECT_LT(glm::distance(object.transform.Position(), marker.transform.Position()), 1e-4f);
            // A quaternion and its negative are the same turn, hence the absolute value. A
            // neighbouring marker, 10 degrees off, would give about 0.996 and fail.
            EXPECT_GT(std::abs(glm::dot(object.transform.Rotation(), marker.transform.Rotation())), 0.9999f);
            if (drawer >= 0) {
                EXPECT_EQ(object.Parent()->Name(), "Cajon" + std::to_string(drawer));
            }
            if (item == 3) {
                EXPECT_EQ(object.Parent()->Name(), "Llaves") << "the lever is never in a drawer";
            }
            ++counts[{item, place}];
        }
    }
    for (const Fila& fila : kTabla) {
        double share = 1.0 / double(fila.lugares.size());
        // The spread of a binomial count. Item 0 has five places: 600 expected each, sigma about
        // 21.9, so 4 sigma allows about 88 either way. The items with three places expect 1000
        // each, within about 103.
        double sigma = std::sqrt(kStarts * share * (1 - share));
        // A place that was never chosen has no entry, and the lookup then yields 0, which fails
        // the check as it should.
        for (const auto& [place, drawer] : fila.lugares)
            EXPECT_NEAR(counts[std::make_pair(fila.item, place)], kStarts * share, 4 * sigma) << "item " << fila.item << " place " << place;
    }
}

TEST(InicioCarga, ThreeSecondsAfterTheLevelAppearsThePlayerIsPutIntoPlayBehindTheFade) {
    MasterWorld w(Level());
    w.Seconds(2.9);
    EXPECT_EQ(w.Count("key_placed"), 0u);
    // The lookup by tag passes over inactive objects, so null here means the body is still
    // switched off.
    EXPECT_EQ(w.E().FindWithTag("Player"), nullptr) << "the body is inactive until the level start";
    w.Seconds(0.2);
    EXPECT_EQ(w.Count("key_placed"), 4u);
    EXPECT_NE(w.E().FindWithTag("Player"), nullptr);
    EXPECT_EQ(w.Count("pause_menu_available", {{"available", true}}), 1u);
    EXPECT_EQ(w.Count("fade", {{"component", "Fade"}, {"direction", "from_black"}, {"duration", 3.0f}}), 1u);
    EXPECT_TRUE(w.Obj("salonP1").ActiveSelf());
    EXPECT_FALSE(w.Obj("patio").ActiveSelf());
    EXPECT_FALSE(w.Obj("piso2").ActiveSelf());
    // This reaches 4.9 s and the next step 5.2 s, on either side of the 5 s at which the
    // background starts.
    w.Seconds(1.8);
    EXPECT_EQ(w.Count("background", {{"source", 2}, {"action", "start"}}), 0u);
    w.Seconds(0.3);
    EXPECT_GE(w.Count("background", {{"source", 2}, {"action", "start"}}), 1u) << "background channel A at 5 s";
    EXPECT_EQ(w.Faults(), 0u);
}

TEST(EventoTR, ThePlayerSwitchesTheSectionOnEveryEntryAndOtherObjectsChangeNothing) {
    MasterWorld w(Level());
    w.Play();
    // Only valid after Play(), because the player cannot be found by tag while its body is
    // inactive.
    engine::GameObject& player = *w.E().FindWithTag("Player");
    // The handler is called directly, so the scene needs no colliders and each entry happens
    // exactly when the test says.
    auto enter = [&](const char* trigger, engine::GameObject& who) {
        w.Get<mireva::EventoTR>(trigger).OnTriggerEnter(who);
    };
    // Lists all the sections that are on, so one comparison also catches a section left on beside
    // the right one.
    auto active = [&] {
        return std::string(w.Obj("patio").ActiveSelf() ? "patio " : "") + (w.Obj("salonP1").ActiveSelf() ? "salonP1 " : "") +
               (w.Obj("piso2").ActiveSelf() ? "piso2 " : "");
    };
    enter("Evtr1", player);
    EXPECT_EQ(active(), "patio ");
    enter("Evtr3", w.Obj("Caja"));
    EXPECT_EQ(active(), "patio ") << "not the player";
    enter("Evtr3", player);
    EXPECT_EQ(active(), "piso2 ");
    // Sets up a state the trigger did not make. If it skipped a repeated entry because its section
    // was already on, the yard would stay active.
    w.Obj("patio").SetActive(true);  // something else turned the yard on
    enter("Evtr3", player);
    EXPECT_EQ(active(), "piso2 ") << "applied again on every entry";
    enter("Evtr9", player);
    EXPECT_EQ(active(), "piso2 ") << "a trigger of another name changes nothing";
}

}  // namespace
