// A whole game in the building, by the shipped scenario: arrival, the zones on
// the way, the cassettes and the summoning, the talismans taken and laid as
// mines, Mireva's defeat on them, her return, every heart, the back door's
// ending and the launch scene loaded again 18 s after it.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "engine/core/Engine.h"

namespace {

using nlohmann::json;

class Partida : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // The scenario never closes an interstitial, so it plays without the advert network.
        auto options = CommandLine::Parse({"--headless", "--seed", "1", "--level", "Arcade", "--set", "adverts=none", "--scenario",
                                           std::string(MIREVA_DEFAULT_CONTENT_DIR) + "/scenarios/partida.scenario"},
                                          error);
        ASSERT_TRUE(options) << error;
        Session session(*options);
        ASSERT_TRUE(session.Ok());
        engine::Engine& e = session.GetEngine();
        e.GetTrace().KeepInMemory(true);
        while (!session.Finished() && e.GetTime().time < 400.0) session.Frame();
        events_ = e.GetTrace().Events();
    }
    static bool Matches(const json& e, const std::string& kind, const json& match) {
        if (e.value("kind", "") != kind) return false;
        for (auto& [key, value] : match.items())
            if (!e.contains(key) || e[key] != value) return false;
        return true;
    }
    static size_t Count(const std::string& kind, const json& match = json::object()) {
        size_t n = 0;
        for (const json& e : events_) n += Matches(e, kind, match);
        return n;
    }
    static std::vector<json> events_;
};

std::vector<json> Partida::events_;

TEST_F(Partida, EveryPhaseComesInOrderFromArrivalToTheRestart) {
    const struct {
        const char* kind;
        json match;
    } orden[] = {
        {"scene_loaded", {{"scene", "Arcade"}}},
        {"object_removed", {{"name", "Cubo"}}},  // the arcade start, before the player comes at 3 s
        {"story", {{"flag", "evs[0]"}, {"object", "Switch_Obj"}}},
        {"player_body", {{"on", true}}},
        {"zone", {{"name", "ETR1"}, {"action", "entered"}}},
        {"zone", {{"name", "ETR2"}, {"action", "entered"}}},
        {"zone", {{"name", "ETR5"}, {"action", "entered"}}},
        {"door", {{"name", "Puerta_04"}, {"action", "close"}}},
        {"inventory", {{"item", 0}, {"count", 7}}},
        {"apparition", {{"action", "touched"}}},
        {"door", {{"name", "Puerta_02"}, {"action", "open"}}},
        {"inventory", {{"item", 2}, {"count", 3}}},  // the talismans on the classroom desks
        {"inventory", {{"item", 2}, {"count", 0}}},  // laid as mines
        {"mine_exploded", json::object()},
        {"mireva_state", {{"state", "stunned"}}},
        {"mine_exploded", json::object()},
        {"mireva_state", {{"state", "stunned"}}},
        {"mine_exploded", json::object()},
        {"story", {{"flag", "mireva_viva"}, {"value", false}}},
        {"story", {{"flag", "escFinal"}, {"value", true}}},
        {"zone", {{"name", "ETR4"}, {"action", "entered"}}},
        {"door", {{"name", "Puerta_04"}, {"action", "open"}}},
        {"object_created", {{"name", "CorazonesOBJ"}}},
        {"heart", {{"count", 1}}},
        {"story", {{"flag", "cFinal"}, {"value", true}}},  // the 54th heart, traced as taken right after
        {"heart", {{"count", 54}}},
        {"door", {{"name", "Puerta_10"}, {"action", "ending"}}},
        {"subtitle_shown", {{"number", 1}}},
        {"scene_loaded", {{"scene", "Launch"}}},
    };
    size_t at = 0;
    for (const auto& paso : orden) {
        while (at < events_.size() && !Matches(events_[at], paso.kind, paso.match)) ++at;
        ASSERT_LT(at, events_.size()) << "never reached, in order: " << paso.kind << " " << paso.match.dump();
    }
}

TEST_F(Partida, TheEndingPlaysOnceAndNothingFaultsOnTheWay) {
    EXPECT_EQ(Count("door", {{"action", "ending"}}), 1u);
    EXPECT_EQ(Count("kill"), 0u) << "nobody was caught on the way";
    EXPECT_EQ(Count("mine_exploded"), 3u) << "her three hits, each a mine she walked into";
    EXPECT_EQ(Count("scene_loaded", {{"scene", "Launch"}}), 2u) << "the start and the restart";
    for (const json& e : events_) {
        if (e["kind"] != "fault") continue;
        const std::string text = e["text"];
        EXPECT_NE(text.find("has no operation"), std::string::npos) << text;  // the services still to come
    }
}

// Every section switch and every move of the machines finds its mesh baked or kept: no
// navigation mesh is built during play.
TEST_F(Partida, EveryNavigationMeshComesFromTheBakeOrTheKeptOnes) {
    EXPECT_GE(Count("navmesh_built", {{"from", "bake"}}), 1u);
    for (const json& e : events_)
        if (Matches(e, "navmesh_built", {{"from", "recast"}})) ADD_FAILURE() << e.dump();
}

}  // namespace
