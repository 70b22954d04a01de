// The bot plays from the menu through the player's inputs alone: for a key in
// a drawer (seed 1) and another seed it gets through the menu, the cassette
// chain with the key and the stairwell's door, the summoning, three mines that
// each hit her, her return and the first hearts, with no content fault; and on
// through the hearts phase to the ending and the restart.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "autoplay/PlaySummary.h"
#include "engine/core/Engine.h"

namespace {

using nlohmann::json;

// A headless game the bot plays from the menu, for the seed the test is given.
class AutoplayRoad : public ::testing::TestWithParam<uint64_t> {
protected:
    void SetUp() override {
        std::string error;
        auto options = CommandLine::Parse({"--headless", "--autoplay", "--seed", std::to_string(GetParam())}, error);
        ASSERT_TRUE(options) << error;
        session_ = std::make_unique<Session>(*options);
        ASSERT_TRUE(session_->Ok());
        summary_ = std::make_unique<autoplay::PlaySummary>(session_->GetEngine(), *session_->Bot());
    }
    void TearDown() override { summary_.reset(); }
    std::unique_ptr<Session> session_;
    std::unique_ptr<autoplay::PlaySummary> summary_;
};

TEST_P(AutoplayRoad, DefeatsHerAndGathersHeartsAfterHerReturn) {
    Session& session = *session_;
    engine::Engine& e = session.GetEngine();
    e.GetTrace().KeepInMemory(true);
    autoplay::PlaySummary& summary = *summary_;
    auto hearts = [&] { return summary.Hearts() >= 3; };
    while (!hearts() && e.GetTime().time < 300.0) session.Frame();
    size_t keys = 0, presses = 0, opened = 0, returned = 0, built = 0;
    for (const json& ev : e.GetTrace().Events()) {
        built += ev["kind"] == "navmesh_built" && ev["from"] == "recast";
        opened += ev["kind"] == "door" && ev["name"] == "Puerta_01" && ev["action"] == "open";
        keys += ev["kind"] == "inventory" && ev["item"] == 1;
        presses += ev["kind"] == "button_pressed";
        returned += ev["kind"] == "zone" && ev["name"] == "ETR4" && ev["action"] == "entered";
    }
    ASSERT_TRUE(hearts()) << "stopped at " << session.Bot()->StepName() << "\n" << summary.Text();
    EXPECT_EQ(opened, 1u) << "the stairwell's door";
    EXPECT_EQ(keys, 1u) << "the key taken once";
    EXPECT_EQ(summary.Hits(), 3) << "three mines, each under her";
    EXPECT_EQ(returned, 1u) << "her return played once";
    EXPECT_GT(presses, 5u) << "menu and action presses, the only way it plays";
    EXPECT_EQ(built, 0u) << "every section shown again finds its mesh baked or kept, the rocking machines too";
    EXPECT_EQ(summary.Faults(), 0);
}

// The whole game to the ending: the bot keeps out of her way in the hearts phase, gathers
// the 54 hearts, opens the exit door, and the game starts again at the menu.
TEST_P(AutoplayRoad, PlaysToTheEndingAndTheRestart) {
    Session& session = *session_;
    engine::Engine& e = session.GetEngine();
    autoplay::PlaySummary& summary = *summary_;
    while (!session.Finished() && e.GetTime().time < 1200.0) session.Frame();
    ASSERT_TRUE(session.Finished()) << summary.Text();
    EXPECT_TRUE(summary.Ended()) << summary.Text();
    EXPECT_GE(summary.Hearts(), 54);
    EXPECT_EQ(summary.Faults(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayRoad, ::testing::Values(1u, 2u));

}  // namespace
