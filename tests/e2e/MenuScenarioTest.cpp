// The shipped menu scenarios, headless: from the launch scene through the
// whole main menu into the level start, in English and in Spanish.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "shell/GameConf.h"

namespace {

// Plays a shipped scenario file from launch to its end, once per language, then checks the trace
// and the scenes left loaded. Each parameter pairs the file with the idioma value that the game
// master must hold afterwards.
class MenuScenario : public ::testing::TestWithParam<std::pair<const char*, int>> {};

TEST_P(MenuScenario, PlaysThroughTheMenuIntoTheLevelStart) {
    const auto& [file, idioma] = GetParam();
    std::string error;
    auto options = CommandLine::Parse(
        {"--headless", "--seed", "5", "--scenario", std::string(MIREVA_DEFAULT_CONTENT_DIR) + "/scenarios/" + file}, error);
    ASSERT_TRUE(options) << error;
    Session session(*options);
    ASSERT_TRUE(session.Ok());
    engine::Engine& e = session.GetEngine();
    e.GetTrace().KeepInMemory(true);
    while (!session.Finished()) session.Frame();
    const engine::Trace& trace = e.GetTrace();
    // Each step must occur at least once; their order is not checked here.
    for (const char* step : {"warning_shown", "logo_shown", "credits", "play", "continue", "menu_unloading"}) {
        bool seen = false;
        for (const auto& ev : trace.Events()) seen = seen || (ev["kind"] == "menu" && ev["step"] == step);
        EXPECT_TRUE(seen) << step;
    }
    // Compares the whole list in order, so a menu scene left loaded would fail it.
    EXPECT_EQ(e.Scenes().LoadedScenes(), (std::vector<std::string>{"Launch", "Arcade"}));
    EXPECT_EQ(trace.Count("key_placed"), 4u);
    // Faults are tolerated unless their text contains one of these names, which cover the menu and
    // the level start.
    for (const auto& ev : trace.Events()) {
        if (ev["kind"] != "fault") continue;
        for (const char* who : {"MainMenu", "EscenaManager", "InicioCarga", "EventoTR", "scene"}) {
            EXPECT_EQ(ev["text"].get<std::string>().find(who), std::string::npos) << ev.dump();
        }
    }
    ASSERT_NE(e.FindWithTag("Player"), nullptr) << "the level start put the player into play";
    EXPECT_EQ(e.FindWithTag("Master")->GetComponent<mireva::GameConf>()->idioma, idioma);
}

// The pair's second value also names the test: 0 gives English, anything else Spanish.
INSTANTIATE_TEST_SUITE_P(BothLanguages, MenuScenario,
                         ::testing::Values(std::make_pair("menu_en.scenario", 0), std::make_pair("menu_es.scenario", 1)),
                         [](const auto& info) { return info.param.second == 0 ? "English" : "Spanish"; });

}  // namespace
