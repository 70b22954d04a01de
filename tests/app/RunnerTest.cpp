// The command line and the scenario format: clear errors for bad input,
// and a scenario drives the game's input the way a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/Session.h"
#include "engine/core/InputRoles.h"
#include "engine/core/Scenario.h"
#include "support/TestWorld.h"

namespace {

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    // One call mixes flags, values and a repeated option. The combination itself must be allowed:
    // --screenshot comes with its --at, and 3 lies before the --until of 12.5. "x=" is a setting
    // with an empty value and is kept as given.
    auto cl = CommandLine::Parse({"--headless", "--scenario", "s.txt", "--trace", "t.jsonl", "--trace-physics",
                                  "--timings", "w.jsonl",
                                  "--until", "12.5", "--seed", "7", "--content", "c", "--level", "Patrol", "--screenshot", "a.png", "--at",
                                  "3", "--set", "pcUrl=https://a.example", "--set", "x=", "--size", "720x1600",
                                  "--record", "r.rec"},
                                 error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_TRUE(cl->tracePhysics);
    EXPECT_EQ(cl->scenario, "s.txt");
    EXPECT_EQ(cl->trace, "t.jsonl");
    EXPECT_EQ(cl->timings, "w.jsonl");
    EXPECT_DOUBLE_EQ(*cl->until, 12.5);
    EXPECT_EQ(*cl->seed, 7u);
    EXPECT_EQ(cl->contentDir, "c");
    EXPECT_EQ(cl->level, "Patrol");
    EXPECT_DOUBLE_EQ(*cl->screenshotAt, 3.0);
    // Repeated --set options gather in the order given, as whole KEY=VALUE texts.
    EXPECT_EQ(cl->settings, (std::vector<std::string>{"pcUrl=https://a.example", "x="}));
    EXPECT_EQ(*cl->windowSize, std::make_pair(720, 1600));
    EXPECT_EQ(cl->record, "r.rec");
    // Parsed on its own, because --replay is refused beside the seed, level, settings and scenario
    // used above.
    auto replay = CommandLine::Parse({"--replay", "r.rec", "--headless"}, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->replay, "r.rec");
}

TEST(CommandLine, LogTakesAFileOnlyWhenOneFollows) {
    // The log option has three states: nullopt when it is absent, an empty string when it stands
    // alone, and a path when one follows. The third row shows that a following option such as
    // --headless is not taken for the file name.
    const struct {
        std::vector<std::string> args;
        std::optional<std::string> log;
    } cases[] = {
        {{"--headless"}, std::nullopt},
        {{"--log"}, ""},
        {{"--log", "--headless"}, ""},
        {{"--log", "run.log", "--headless"}, "run.log"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto cl = CommandLine::Parse(c.args, error);
        ASSERT_TRUE(cl) << error;
        EXPECT_EQ(cl->log, c.log) << c.args.size();
    }
}

TEST(Session, WritesLogMarkersToTheFileGivenWithLog) {
    const std::string path = testing::TempDir() + "mireva-session-test.log";
    std::string error;
    auto options = CommandLine::Parse({"--headless", "--log", path}, error);
    ASSERT_TRUE(options) << error;
    {
        // The inner block destroys the session before the file is read, so anything still buffered
        // has been written out by then.
        Session session(*options);
        ASSERT_TRUE(session.Ok());
        session.GetEngine().Log("Lap1");
    }
    std::ifstream in(path);
    // Compares the whole file, so it must hold the marker and a line end and nothing else, such as
    // a time or a prefix.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Lap1\n");
    std::filesystem::remove(path);
}

TEST(CommandLine, RefusesBadInputWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each message is a fragment that must occur in the error. "inf" and "1e308" read as numbers,
    // so it is the upper limit of 86400 seconds, one day, that stops them. In the --set row the
    // conflicting option comes before --replay and in others after it, so the conflict must be
    // found in either order.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--until"}, "needs a value"},
        {{"--until", "soon"}, "number of seconds"},
        {{"--until", "-1"}, "number of seconds"},
        {{"--seed", "1.5"}, "whole number"},
        {{"--screenshot", "x.png"}, "--at"},
        {{"--map", "plan.png"}, "--map needs --level NAME"},
        {{"--until", "inf"}, "from 0 to 86400"},
        {{"--until", "1e308"}, "from 0 to 86400"},
        {{"--screenshot", "x.png", "--at", "1e308", "--until", "1"}, "from 0 to 86400"},
        {{"--screenshot", "x.png", "--at", "5", "--until", "1"}, "--at comes after --until"},
        {{"--set"}, "needs a value"},
        {{"--size", "720"}, "WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "WIDTHxHEIGHT"},
        {{"--size", "axb"}, "WIDTHxHEIGHT"},
        {{"--record"}, "needs a value"},
        {{"--replay", "r.rec", "--seed", "3"}, "--replay takes the seed, level and settings from its file"},
        {{"--replay", "r.rec", "--scenario", "s.txt"}, "--replay takes the seed"},
        {{"--set", "adverts=none", "--replay", "r.rec"}, "leave out --seed, --level, --set, --scenario and --monkey"},
        {{"--replay", "r.rec", "--monkey", "60"}, "leave out --seed, --level, --set, --scenario and --monkey"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(ScenarioFormat, MalformedLinesNameFileAndLine) {
    // The parser knows "duck" as a step only through this role; "jump" has none and is refused as
    // unknown.
    engine::InputRoles roles;
    roles.Add({.name = "duck"});
    const std::pair<const char*, const char*> cases[] = {
        {"wait", "s:1: 'wait' takes"},
        {"# fine\njump 3", "s:2: unknown step 'jump'"},
        {"duck\nduck low", "s:2: 'duck' takes no arguments"},
        {"joystick 1 0", "s:1: 'joystick' takes X Y SECONDS"},
        {"press", "s:1: 'press' needs an object name"},
        {"quit now", "s:1: 'quit' takes no arguments"},
        {"joystick 5 0 1", "s:1: 'joystick' X and Y are within 1 either way"},
        {"look 0 1e39 1", "s:1: 'look' X and Y are within 10000 either way"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(engine::Scenario::Parse(text, "s", roles, error)) << text;
        // rfind with position 0 looks only at the very start, so the message must be a prefix of
        // the error, with file and line first.
        EXPECT_EQ(error.rfind(message, 0), 0u) << error;
    }
}

TEST(ScenarioFormat, WhatIsNoScenarioFileIsRefusedUnread) {
    std::filesystem::path big = testing::TempDir() + "mireva_big.scenario";
    // 2u << 20 is 2097152 bytes, twice the limit of 1048576. The content is all '#', a comment, so
    // size is the reason to refuse it.
    std::ofstream(big) << std::string(2u << 20, '#');
    const std::pair<std::string, const char*> cases[] = {
        {"/dev/zero", "/dev/zero: cannot read the scenario: not a regular file"},
        {testing::TempDir(), ": cannot read the scenario: not a regular file"},
        {"/no/such.scenario", "/no/such.scenario: cannot read the scenario: cannot open the file"},
        {big.string(), ": cannot read the scenario: larger than 1048576 bytes"},
    };
    for (const auto& [path, message] : cases) {
        std::string error;
        EXPECT_FALSE(engine::Scenario::Load(path, engine::InputRoles(), error)) << path;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    std::filesystem::remove(big);
}

// Whole runs of the real content that must end, or not start, with the reason.
TEST(HeadlessRun, EndsOrRefusesWhateverTheOptions) {
    std::filesystem::path scenario = testing::TempDir() + "mireva_pause_wait.scenario";
    // The wait is far longer than the --until of 2 seconds used below, so the scenario cannot be
    // what ends the run.
    std::ofstream(scenario) << "pause\nwait 100000\n";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    const Case cases[] = {
        {{"--scenario", scenario.string(), "--until", "2"}, 0},  // paused game time still ends at --until
        {{"--until", "0.5", "--trace", "/dev/full"}, 1},           // a trace that could not be written
        {{"--level", "Launch"}, 2},                                // the launch scene would load itself forever
    };
    for (const Case& c : cases) {
        // Common options come first, then the case's own. All three parse without error; what is
        // tested is the exit code of the run: 0 for a normal end, 1 for a trace that failed, 2 for
        // a level that is refused.
        std::vector<std::string> args = {"--headless", "--seed", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string error;
        auto options = CommandLine::Parse(args, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(RunHeadless(*options), c.exitCode) << c.args.back();
    }
    std::filesystem::remove(scenario);
}

TEST(ScenarioPlayer, HoldsTheJoystickForItsTimeAndGoesOnWhilePaused) {
    test::TestWorld w({{"Main", std::string(R"({"objects": [{"name": "Target", "position": [0, 0, 10]},
                                                {"name": "Body", "tag": "Player"}]})")}});
    w.Start();
    engine::InputRoles roles;
    roles.Add({.name = "duck"});
    std::string error;
    // The two timed steps take half a second each, together 60 frames at 60 a second, and the rest
    // need few more, so the loop's limit of 200 is reached only if the player hangs.
    auto scenario =
        engine::Scenario::Parse("joystick 0 1 0.5\nwait 0.5\nmoveto Target\npress Play\nduck\nquit", "s", roles, error);
    ASSERT_TRUE(scenario) << error;
    engine::ScenarioPlayer player(std::move(*scenario));
    engine::Engine& e = w.E();
    e.GetTime().timeScale = 0.0f;  // the scenario's clock is real time, not game time
    int heldFrames = 0;
    bool pressed = false, ducked = false;
    while (!player.QuitRequested() && e.GetTime().frame < 200) {
        // The order matters: BeforeFrame sets the input for the coming frame, the lines after it
        // read that input, and Step then runs the frame.
        player.BeforeFrame(e);
        heldFrames += e.GetInput().MoveAxis() == glm::vec2(0, 1);
        // A press is seen on single frames, so |= keeps it once it has appeared in any of them.
        pressed |= e.GetInput().ButtonPressed("Play", "");
        ducked |= e.GetInput().ButtonPressed("", "duck");
        e.Step();
    }
    EXPECT_TRUE(player.QuitRequested());
    // 0.5 seconds of joystick at 60 frames a second is 30 frames. With time scale 0 a player that
    // counted game time would never let go.
    EXPECT_EQ(heldFrames, 30);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(ducked) << "a registered role is a step of its own";
    EXPECT_EQ(e.GetInput().MoveAxis(), glm::vec2(0, 0));
    // "moveto Target" puts the object tagged Player exactly at the target's position; the match is
    // exact because nothing moves it afterwards.
    EXPECT_EQ(w.Find("Body")->transform.Position(), glm::vec3(0, 0, 10));
}

TEST(ScenarioPlayer, AFinalWaitRunsItsTimeBeforeTheScenarioEnds) {
    test::TestWorld w({{"Main", std::string(R"({"objects": []})")}});
    w.Start();
    std::string error;
    auto scenario = engine::Scenario::Parse("wait 0.5", "s", engine::InputRoles(), error);
    ASSERT_TRUE(scenario) << error;
    engine::ScenarioPlayer player(std::move(*scenario));
    int frames = 0;
    // The limit of 100 frames turns a player that never finishes into a failed count and not an
    // endless loop.
    while (!player.Finished() && frames < 100) {
        player.BeforeFrame(w.E());
        w.E().Step();
        ++frames;
    }
    // Half a second is 30 frames. A player that counted itself finished on reaching its last step
    // would stop far sooner and cut the wait off.
    EXPECT_EQ(frames, 30);
}

}  // namespace
