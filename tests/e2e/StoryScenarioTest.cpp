// The story played headless in the test level "Historia" by the shipped
// scenario: lights, a key, the seven cassettes with the counter rising, the summoning
// and the carry, a death in the talisman phase, three mines to her defeat, her
// return and a death in the heart phase, each put back with fresh pickups.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "engine/core/Engine.h"

namespace {

using nlohmann::json;

// The story is played once for the whole suite, and the tests read the copy of its trace kept in
// the static members. They search that copy by event kind and fields and leave it unchanged, so
// they can run in any order. When an ASSERT stops the setup early, events_ stays empty and
// keysLeft_ stays true.
class StoryScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        auto options = CommandLine::Parse({"--headless", "--seed", "1", "--level", "Historia", "--set", "adverts=none",  // no one closes an advert here
                                           "--scenario",
                                           std::string(MIREVA_DEFAULT_CONTENT_DIR) + "/scenarios/historia.scenario"},
                                          error);
        ASSERT_TRUE(options) << error;
        Session session(*options);
        ASSERT_TRUE(session.Ok());
        // Set before the first frame, because Events() is read after play has ended. The loop
        // below also stops at 400 s of engine time, so a scenario that gets stuck shows up as
        // missing events instead of a hang.
        session.GetEngine().GetTrace().KeepInMemory(true);
        while (!session.Finished() && session.GetEngine().GetTime().time < 400.0) session.Frame();
        // Both statics are filled while the session is alive, since it is a local and is destroyed
        // when this function returns.
        events_ = session.GetEngine().GetTrace().Events();
        keysLeft_ = session.GetEngine().FindByName("Llave") != nullptr;
    }

    // A pattern lists just the fields that matter: other fields of the event are ignored, and an
    // empty object accepts any event of that kind. A field the event lacks counts as a mismatch.
    static bool Matches(const json& e, const std::string& kind, const json& match) {
        if (e.value("kind", "") != kind) return false;
        for (auto& [key, value] : match.items())
            if (!e.contains(key) || e[key] != value) return false;
        return true;
    }
    // Times of every event of `kind` matching `match`.
    static std::vector<double> Times(const std::string& kind, const json& match = json::object()) {
        std::vector<double> out;
        for (const auto& e : events_)
            if (Matches(e, kind, match)) out.push_back(e["t"].get<double>());
        return out;
    }
    // Returns -1 when nothing matches, which a check for a time above 0 turns into a failure.
    static double First(const std::string& kind, const json& match = json::object()) {
        auto t = Times(kind, match);
        return t.empty() ? -1.0 : t.front();
    }

    static std::vector<json> events_;
    static bool keysLeft_;
};

std::vector<json> StoryScenario::events_;
bool StoryScenario::keysLeft_ = true;

constexpr double kFrame = 1.0 / 60.0;

TEST_F(StoryScenario, EveryPhaseComesInTheStorysOrder) {
    const struct {
        const char* kind;
        json match;
    } orden[] = {
        {"story", {{"flag", "evs[0]"}, {"object", "Switch_Obj"}}},
        {"inventory", {{"item", 1}, {"count", 1}}},
        {"inventory", {{"item", 0}, {"count", 1}}},
        {"inventory", {{"item", 0}, {"count", 7}}},
        {"apparition", {{"action", "created"}}},
        {"apparition", {{"action", "touched"}}},
        {"player_moved", {{"marker", "MarcaJugador"}}},
        {"door", {{"name", "Puerta_02"}, {"action", "open"}}},
        {"apparition", {{"action", "removed"}}},
        {"kill", json::object()},
        {"recovery", {{"phase", "talismans"}}},
        {"inventory", {{"item", 2}, {"count", 3}}},
        {"mine_exploded", json::object()},
        {"story", {{"flag", "mireva_vidas"}, {"value", 0}}},
        {"story", {{"flag", "mireva_viva"}, {"value", false}}},
        {"story", {{"flag", "escFinal"}, {"value", true}}},
        {"kill", json::object()},
        {"recovery", {{"phase", "hearts"}}},
    };
    // The cursor stays on the event it matched, and neighbouring steps differ enough that one
    // event cannot satisfy both. The second "kill" is a later one because the steps between have
    // moved the cursor past the first. After a missing step the cursor is at the end and the
    // remaining steps fail too, so the first message is the one to read.
    size_t at = 0;
    for (const auto& paso : orden) {
        while (at < events_.size() && !Matches(events_[at], paso.kind, paso.match)) ++at;
        EXPECT_LT(at, events_.size()) << paso.kind << " " << paso.match.dump() << " missing or out of order";
    }
}

TEST_F(StoryScenario, AnyOfTheThreeKeysIsTheKeyAndTakingOneHidesThemAll) {
    EXPECT_EQ(Times("inventory", {{"item", 1}}).size(), 1u);
    EXPECT_EQ(Times("story", {{"flag", "evs[1]"}}).size(), 1u);
    EXPECT_FALSE(keysLeft_);
}

TEST_F(StoryScenario, TheCassettesComeInTheirChainWithTheCounterRising) {
    const char* chain[] = {"VHS2", "VHS7", "VHS4", "VHS1", "VHS5", "VHS3", "VHS6"};
    // Each tape's removal is tied to its own count, VHS2 to 1 and VHS6 to 7, so a tape taken out
    // of turn fails the time comparison.
    for (int i = 0; i < 7; ++i) {
        double taken = First("object_removed", {{"name", chain[i]}});
        EXPECT_GT(taken, 0.0) << chain[i];
        EXPECT_NEAR(First("inventory", {{"item", 0}, {"count", i + 1}}), taken, kFrame) << chain[i];
        EXPECT_NEAR(First("subtitle_shown", {{"number", 7}, {"text", std::to_string(i + 1)}}), taken, kFrame);
    }
    // First() sees just the earliest match, so the total is what rules out a count given twice.
    EXPECT_EQ(Times("inventory", {{"item", 0}}).size(), 7u);
}

TEST_F(StoryScenario, TheSummoningCarriesThePlayerOnItsTimeline) {
    double touch = First("apparition", {{"action", "touched"}});
    ASSERT_GT(touch, 0.0);
    const struct {
        double t;
        const char* kind;
        json match;
    } linea[] = {{0.0, "fade", {{"direction", "to_black"}}},
                 {8.0, "player_moved", {{"marker", "MarcaJugador"}}},
                 {8.0, "object_created", {{"name", "Mireva"}, {"tag", "Conejo"}}},
                 {11.0, "door", {{"name", "Puerta_02"}}},
                 {16.0, "player_body", {{"on", true}}},
                 {17.0, "apparition", {{"action", "removed"}}}};
    // Doors, moves and body switches also happen elsewhere in the story, so each row takes the
    // first match at or after the touch, with 1e-9 of slack for an event at that same time. With
    // no match, seen stays -1 and the difference is far below any offset in the table.
    for (const auto& paso : linea) {
        double seen = -1.0;
        for (double t : Times(paso.kind, paso.match))
            if (t >= touch - 1e-9) {
                seen = t;
                break;
            }
        EXPECT_NEAR(seen - touch, paso.t, 2 * kFrame) << paso.kind;
    }
    std::vector<double> menu = Times("pause_menu_available", {{"available", true}});
    EXPECT_TRUE(std::any_of(menu.begin(), menu.end(), [&](double t) { return std::abs(t - touch - 17.0) < 2 * kFrame; }));
}

TEST_F(StoryScenario, EachDeathPutsThePhaseBackWithFreshPickups) {
    std::vector<double> kills = Times("kill");
    ASSERT_EQ(kills.size(), 2u);
    // The talisman phase: fresh talismans and Mireva 11 s after the catch.
    EXPECT_NEAR(First("recovery", {{"phase", "talismans"}}) - kills[0], 11.0, 2 * kFrame);
    // Keeps the latest creation after the first catch, so talismans made again later would fail
    // the check as well. With none, it stays 0 and the difference is negative.
    double talismanes = 0.0;
    for (double t : Times("object_created", {{"name", "TalismanesOBJ"}})) talismanes = t > kills[0] ? t : talismanes;
    EXPECT_NEAR(talismanes - kills[0], 11.0, 2 * kFrame);
    // The heart phase: the player at pos5, Mireva anew, the hearts 3 s after.
    double corazones = Times("object_created", {{"name", "CorazonesOBJ"}}).back();
    EXPECT_NEAR(First("recovery", {{"phase", "hearts"}}) - kills[1], 11.0, 2 * kFrame);
    EXPECT_NEAR(First("player_moved", {{"marker", "MarcaFinal"}}) - kills[1], 11.0, 2 * kFrame);
    EXPECT_NEAR(corazones - kills[1], 14.0, 2 * kFrame);
    for (double kill : kills) {
        // Here 0 means not found yet, so the first return of the body after the catch is kept,
        // unlike the talismans above.
        double back = 0.0;
        for (double t : Times("player_body", {{"on", true}})) back = back == 0.0 && t > kill ? t : back;
        EXPECT_NEAR(back - kill, 15.0, 2 * kFrame) << "control back 15 s after the catch";
    }
    EXPECT_EQ(Times("advert", {{"after", 15}}).size(), 1u) << "the second death asks for an advert";
}

TEST_F(StoryScenario, ThreeMinesStunHerTwiceThenDefeatHerAndTheFinalSceneOpens) {
    std::vector<double> mines = Times("mine_exploded");
    ASSERT_EQ(mines.size(), 3u);
    // Three mines but two stuns: the third blast must end her life without stunning her.
    EXPECT_EQ(Times("mireva_state", {{"state", "stunned"}}).size(), 2u);
    EXPECT_NEAR(First("story", {{"flag", "mireva_viva"}, {"value", false}}), mines[2], kFrame);
    EXPECT_NEAR(First("story", {{"flag", "escFinal"}, {"value", true}}) - mines[2], 7.0, 2 * kFrame);
}

TEST_F(StoryScenario, TheStoryFindsEveryServiceItCalls) {
    for (const auto& e : events_)
        if (e["kind"] == "fault") ADD_FAILURE() << e["text"];
}

}  // namespace
