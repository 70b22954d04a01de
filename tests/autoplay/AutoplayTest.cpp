// The bot plays from the menu through the player's inputs alone: for a key in
// a drawer (seed 1) and another seed it gets through the menu, the lights, the
// first cassettes, the key and the stairwell's door, with no content fault.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "autoplay/PlaySummary.h"
#include "engine/core/Engine.h"

namespace {

using nlohmann::json;


class AutoplayRoad : public ::testing::TestWithParam<uint64_t> {};

TEST_P(AutoplayRoad, OpensTheStairwellWithTheKeyItFound) {
    std::string error;
    auto options = CommandLine::Parse({"--headless", "--autoplay", "--seed", std::to_string(GetParam())}, error);
    ASSERT_TRUE(options) << error;
    Session session(*options);
    ASSERT_TRUE(session.Ok());
    engine::Engine& e = session.GetEngine();
    e.GetTrace().KeepInMemory(true);
    autoplay::PlaySummary summary(e, *session.Bot());
    // Through the door, the next step is the cassette behind it.
    while (session.Bot()->StepName() != "VHS1" && e.GetTime().time < 150.0) session.Frame();
    size_t keys = 0, presses = 0, opened = 0;
    for (const json& ev : e.GetTrace().Events()) {
        opened += ev["kind"] == "door" && ev["name"] == "Puerta_01" && ev["action"] == "open";
        keys += ev["kind"] == "inventory" && ev["item"] == 1;
        presses += ev["kind"] == "button_pressed";
    }
    EXPECT_EQ(opened, 1u) << "stopped at " << session.Bot()->StepName() << "\n" << summary.Text();
    EXPECT_EQ(keys, 1u) << "the key taken once";
    EXPECT_GT(presses, 5u) << "menu and action presses, the only way it plays";
    EXPECT_EQ(summary.Faults(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayRoad, ::testing::Values(1u, 2u));

}  // namespace
