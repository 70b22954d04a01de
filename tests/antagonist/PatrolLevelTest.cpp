// The Patrol level with the real content, headless: Mireva walks her west loop
// point by point with its waits on the level's navigation mesh, passes to the
// east loop through the doorway and comes back; a player who
// steps into her sight is chased and caught, and the story puts a fresh
// Mireva back 11 s later.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "engine/core/Engine.h"
#include "engine/fps/FirstPersonController.h"

namespace {

class PatrolLevel : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto options = CommandLine::Parse({"--headless", "--seed", "1", "--level", "Patrol"}, error);
        ASSERT_TRUE(options) << error;
        session_ = std::make_unique<Session>(*options);
        ASSERT_TRUE(session_->Ok());
        E().GetTrace().KeepInMemory(true);
    }
    engine::Engine& E() { return session_->GetEngine(); }
    void Seconds(double s) {
        for (int i = 0; i < int(s * 60.0 + 0.5); ++i) session_->Frame();
    }
    std::vector<nlohmann::json> Events(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : session_->GetEngine().GetTrace().Events())
            if (e["kind"] == kind) out.push_back(e);
        return out;
    }

    std::unique_ptr<Session> session_;
};

TEST_F(PatrolLevel, SheWalksBothLoopsPassingThroughTheDoorwayEachWay) {
    // The player keeps out of her reach: deep in the east room while she walks the
    // west loop, then in the far west corner while she walks the east loop.
    Seconds(1.0);  // the starter puts the body into play
    ASSERT_TRUE(E().FindWithTag("Player"));
    auto* body = E().FindWithTag("Player")->GetComponent<engine::FirstPersonController>();
    body->TeleportTo({10, 0, 0});
    Seconds(59.0);
    body->TeleportTo({-23, 0, -9});
    Seconds(30.0);
    body->TeleportTo({10, 0, 0});
    Seconds(30.0);
    std::vector<std::string> targets;
    std::vector<double> departures, stops;
    for (const auto& e : Events("mireva_state")) {
        if (e["state"] == "patrolling") targets.push_back(e["target"]), departures.push_back(e["t"]);
        if (e["state"] == "standing") stops.push_back(e["t"]);
    }
    // "PP6" lies inside the doorway's "PP14". Coming from the west she enters "PP14"
    // last, so at "PP6" the route goes on from "PP14" to "PP7"; coming from the east
    // she enters "PP6" last, so at "PP14" it goes on from "PP6" to "PP2".
    const std::vector<std::string> route = {"PP2", "PP3",  "PP4",  "PP5",  "PP6",  "PP7", "PP8", "PP9",
                                            "PP10", "PP11", "PP12", "PP13", "PP14", "PP2", "PP3"};
    const std::vector<double> waits = {5, 5, 5, 5, 0, 2, 0, 0, 0, 0, 0, 3, 5, 5};  // standing before the next leg
    ASSERT_GE(targets.size(), route.size());
    ASSERT_GE(stops.size(), waits.size());
    for (size_t i = 0; i < route.size(); ++i) EXPECT_EQ(targets[i], route[i]) << "leg " << i;
    EXPECT_NEAR(departures[0], 10.0, 0.1) << "5 s to set off, then the 5 s of \"PP1\"";
    for (size_t i = 0; i < waits.size(); ++i)
        EXPECT_NEAR(departures[i + 1] - stops[i], std::max(waits[i], 1.0 / 60.0), 0.05) << "at " << targets[i];
    EXPECT_TRUE(Events("kill").empty());
    EXPECT_TRUE(Events("fault").empty()) << Events("fault").front().dump();
}

TEST_F(PatrolLevel, APlayerInHerSightIsChasedCaughtAndPutBack) {
    Seconds(22.0);  // she is on her way to "PP3"
    engine::GameObject* punto = E().FindByName("PP3");
    ASSERT_TRUE(punto && E().FindWithTag("Player"));
    auto* body = E().FindWithTag("Player")->GetComponent<engine::FirstPersonController>();
    body->TeleportTo(punto->transform.Position());
    Seconds(6.0);
    ASSERT_EQ(Events("mireva_sighting").size(), 1u);
    ASSERT_EQ(Events("kill").size(), 1u);
    double kill = Events("kill")[0]["t"];
    EXPECT_LT(kill - double(Events("mireva_sighting")[0]["t"]), 4.0) << "she runs the player down";
    Seconds(12.0);
    size_t created = 0;
    for (const auto& e : Events("object_created")) created += e["name"] == "Mireva" && double(e["t"]) > kill + 10.9;
    EXPECT_EQ(created, 1u) << "a fresh Mireva 11 s after the catch";
    glm::vec3 back = E().FindWithTag("Player")->transform.Position();
    EXPECT_NEAR(back.x, 0.0f, 0.01f);
    EXPECT_NEAR(back.z, -3.0f, 0.01f) << "the player is put back at the marker";
    EXPECT_TRUE(Events("fault").empty()) << Events("fault").front().dump();
}

TEST_F(PatrolLevel, ThreeMinesOnHerRouteStunHerTwiceAndThenDefeatHer) {
    Seconds(1.0);
    ASSERT_TRUE(E().FindWithTag("Player"));
    E().FindWithTag("Player")->GetComponent<engine::FirstPersonController>()->TeleportTo({10, 0, 0});
    for (const char* punto : {"PP3", "PP4", "PP5"}) {
        glm::vec3 at = E().FindByName(punto)->transform.Position();
        ASSERT_TRUE(E().Instantiate(engine::TemplateRef{"Talisman"}, at + glm::vec3(0.5f, 0, 0), glm::quat(1, 0, 0, 0)));
    }
    Seconds(70.0);
    const auto mines = Events("mine_exploded");
    ASSERT_EQ(mines.size(), 3u);
    std::vector<std::string> states;
    for (const auto& e : Events("mireva_state"))
        if (e["state"] == "stunned" || e["state"] == "defeated") states.push_back(e["state"]);
    EXPECT_EQ(states, (std::vector<std::string>{"stunned", "stunned", "defeated", "defeated"}));
    const auto defeat = Events("mireva_state").back();
    EXPECT_EQ(defeat["frozen"], true);
    double fall = double(mines[2]["t"]);
    EXPECT_NEAR(double(defeat["t"]) - fall, 6.0, 0.05) << "the body freezes 6 s after the last hit";
    size_t sonidos = 0;
    for (const auto& e : Events("sound")) sonidos += e["number"] == 12 && double(e["t"]) - fall < 0.1;
    EXPECT_EQ(sonidos, 1u) << "her defeat cry";
    EXPECT_TRUE(Events("kill").empty());
    EXPECT_TRUE(Events("fault").empty()) << Events("fault").front().dump();
}

}  // namespace
