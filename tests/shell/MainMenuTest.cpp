// The main menu on the real content: its timeline in both languages, the
// buttons' guards, play before the menu fader's gate opens, continue into the
// level, exit, the PC version's page, and a restart bringing it back.
#include <gtest/gtest.h>

#include "audio/Subtitulos.h"
#include "engine/ui/TextWidths.h"
#include "shell/GameConf.h"
#include "shell/MainMenu.h"
#include "shell/MenuRun.h"
#include "shell/TextosMenu.h"

namespace {

using gametest::MenuRun;
using mireva::TextosMenu::Etiqueta;
namespace Textos = mireva::TextosMenu;

constexpr double kFrame = 1.0 / 60.0;

// Menu-relative time to run-relative.
double At(MenuRun& run, double t) { return run.MenuCreated() + t; }

// The chosen language is held in three places, the menu, GameConf and Subtitulos. These helpers
// read each one, so a test can tell when the choice arrives where. They dereference what they
// find, so the objects must exist when they are called.
int GameLanguage(MenuRun& run) { return run.E().FindWithTag("Master")->GetComponent<mireva::GameConf>()->idioma; }
int SubtitleLanguage(MenuRun& run) {
    return run.E().FindWithTag("Master")->GetComponent<mireva::Subtitulos>()->idioma;
}
mireva::MainMenu& Menu(MenuRun& run) { return *run.E().FindByName("MainMenu")->GetComponent<mireva::MainMenu>(); }

// `at` counts from the menu's creation, as StepAt does, and only the first occurrence of the step
// is looked at. A missing step ends this helper but not the calling test.
void ExpectStep(MenuRun& run, const char* step, double at) {
    auto t = run.StepAt(step);
    ASSERT_TRUE(t) << "no menu step " << step;
    EXPECT_NEAR(*t, at, 1.5 * kFrame) << step;
}

// The parameter is the language number: 0 for English, 1 for Spanish.
class MenuTimeline : public ::testing::TestWithParam<int> {};

TEST_P(MenuTimeline, FromTheLanguageChoiceThroughPlayAndContinueIntoTheLevel) {
    const int idioma = GetParam();
    // Seconds after the menu's creation at which the test presses the language (C), Play (P) and
    // Continue (K). Steps written with C move with the choice, such as the warning at C + 4 = 9 s;
    // those with a plain number, such as the buttons at 16 s, do not.
    const double C = 5.0, P = 25.0, K = 32.0;
    MenuRun run;
    const engine::TextWidths& widths = engine::TextWidths::Of(run.E());
    // Taken right after the menu's creation and compared again at K, so a text measured in between
    // shows up as a higher count.
    const uint64_t measured = widths.Measured();
    run.Until(At(run, 0.5));
    EXPECT_FALSE(run.Active("English")) << "hidden until 4 s";
    run.Until(At(run, C));
    run.Press(idioma == 0 ? "English" : "Spanish");
    EXPECT_EQ(Menu(run).idioma, idioma) << "the menu's copy at once";
    // Samples 0.1 s either side of the hand-over: at 5.9 s the game still has 0, at 6.1 s the
    // chosen language. For English both values are 0, so there the language_set step below is what
    // shows the timing.
    run.Until(At(run, C + 0.9));
    EXPECT_EQ(GameLanguage(run), 0) << "the game's copies 1 s after the press";
    EXPECT_EQ(SubtitleLanguage(run), 0);
    run.Until(At(run, C + 1.1));
    EXPECT_EQ(GameLanguage(run), idioma);
    EXPECT_EQ(SubtitleLanguage(run), idioma);
    // 11 s lies between the warning's start at 9 s and its end at 13 s.
    run.Until(At(run, C + 6));
    EXPECT_EQ(run.Label("Advertencia"), Textos::Advertencia(idioma));
    // The latest step checked below falls at C + 18 = 23 s, so by 25 s the trace holds them all.
    run.Until(At(run, P));
    ExpectStep(run, "buttons_hidden", 1);
    ExpectStep(run, "languages_shown", 4);
    ExpectStep(run, "language_set", C + 1);
    ExpectStep(run, "warning_shown", C + 4);
    ExpectStep(run, "warning_hidden", C + 8);
    ExpectStep(run, "logo_shown", C + 9);
    ExpectStep(run, "logo_hidden", C + 12);
    ExpectStep(run, "buttons_shown", 16);
    ExpectStep(run, "fade_img_hidden", C + 18);
    const nlohmann::json* song = run.First("song", {{"slot", 3}, {"action", "start"}});
    ASSERT_TRUE(song);
    EXPECT_NEAR((*song)["t"].get<double>() - run.MenuCreated(), C + 13, 3 * kFrame);
    // The fade-in starts at 21 s, before Play at 25 s, which is why Play is expected to fade to
    // black in this test.
    const nlohmann::json* fadeIn = run.First("fade", {{"component", "FadeMenu"}, {"direction", "from_black"}});
    ASSERT_TRUE(fadeIn);
    EXPECT_NEAR((*fadeIn)["t"].get<double>() - run.MenuCreated(), C + 16, 1.5 * kFrame);
    EXPECT_EQ(run.Label("Play"), Textos::Boton(Etiqueta::Jugar, idioma));
    EXPECT_EQ(run.Label("Controls"), Textos::Boton(Etiqueta::Creditos, idioma));
    EXPECT_EQ(run.Label("Exit"), Textos::Boton(Etiqueta::Salir, idioma));
    EXPECT_EQ(run.Label("PlayAndroid"), Textos::Boton(Etiqueta::JugarPC, idioma));

    // The credits replace the buttons and Back restores them; this has to come before Play, after
    // which the credits no longer open.
    run.Press("Controls");
    EXPECT_EQ(run.Label("Creditos"), Textos::Creditos(idioma));
    EXPECT_EQ(run.Label("Regresar"), Textos::Boton(Etiqueta::Volver, idioma));
    EXPECT_FALSE(run.Active("Play"));
    EXPECT_FALSE(run.Active("PlayAndroid"));
    run.Press("Regresar");
    EXPECT_TRUE(run.Active("Play"));
    EXPECT_TRUE(run.Active("PlayAndroid"));

    run.Press("Play");
    EXPECT_EQ(run.Count("fade", {{"component", "FadeMenu"}, {"direction", "to_black"}, {"duration", 2.0f}}), 1u);
    // The instructions are due 3 s after Play and the Continue button 6 s after it. Reading at
    // 28.1 s and 31.1 s catches the first without the second, then both, before the press at 32 s.
    run.Until(At(run, P + 3.1));
    EXPECT_EQ(run.Label("Instrucciones"), Textos::Monologo(idioma));
    EXPECT_FALSE(run.Active("Continuar"));
    run.Until(At(run, P + 6.1));
    EXPECT_EQ(run.Label("Continuar"), Textos::Boton(Etiqueta::Continuar, idioma));
    run.Until(At(run, K));
    EXPECT_EQ(widths.Measured(), measured) << "every text of the menu was measured when the menu came in";
    run.Press("Continuar");
    EXPECT_FALSE(run.Active("Instrucciones"));
    EXPECT_FALSE(run.Active("Continuar"));
    // One second past the last step expected, menu_unloading at K + 5 = 37 s.
    run.Until(At(run, K + 6));
    ExpectStep(run, "level_loading", K + 3);
    ExpectStep(run, "menu_unloading", K + 5);
    const nlohmann::json* stop = run.First("song", {{"action", "stop"}});
    ASSERT_TRUE(stop) << "the menu song fades out from K + 1 s";
    EXPECT_NEAR((*stop)["t"].get<double>() - run.MenuCreated(), K + 2, 0.1);
    // Values are matched whole, so "Fade" does not also pick up the events of "FadeMenu".
    const nlohmann::json* black = run.First("fade", {{"component", "Fade"}, {"direction", "to_black"}});
    ASSERT_TRUE(black) << "the game master's fader turns the screen black";
    EXPECT_NEAR((*black)["t"].get<double>() - run.MenuCreated(), K + 5, 2.5 * kFrame);
    // Read back as a float because 0.3 has no exact binary form; the 2.0 matched earlier has one.
    EXPECT_FLOAT_EQ((*black)["duration"].get<float>(), 0.3f);
    EXPECT_EQ(run.Count("scene_unloaded", {{"scene", "Intro"}}), 1u);
    EXPECT_EQ(run.MenuFaults(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, MenuTimeline, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "English" : "Spanish"; });

// The first language pressed wins: the second press leaves no step in the trace and does not start
// the warning again.
TEST(MainMenu, SpanishThenEnglishIsSpanishEverywhere) {
    MenuRun run;
    run.Until(At(run, 5));
    run.Press("Spanish");
    run.Press("English");
    // The buttons are shown at 16 s, so the label of Play can be read by now.
    run.Until(At(run, 17));
    EXPECT_EQ(run.Count("menu", {{"step", "english"}}), 0u);
    EXPECT_EQ(Menu(run).idioma, 1);
    EXPECT_EQ(GameLanguage(run), 1);
    EXPECT_EQ(SubtitleLanguage(run), 1);
    EXPECT_EQ(run.Label("Play"), "Iniciar");
    EXPECT_EQ(run.Count("menu", {{"step", "warning_shown"}}), 1u);
}

TEST(MainMenu, AfterPlayCreditsAndExitDoNothingAndAfterExitPlayDoesNothing) {
    MenuRun run;
    // Half a second after the language buttons appear at 4 s.
    run.Until(At(run, 4.5));
    run.Press("English");
    // With the choice at 4.5 s the last intro step falls at 22.5 s, so the intro is over here.
    run.Until(At(run, 24));
    run.Press("Controls");
    run.Press("Regresar");
    run.Press("Controls");
    run.Press("Regresar");
    EXPECT_EQ(run.Count("menu", {{"step", "credits"}}), 2u) << "credits open again after back";
    // Play comes first; the three presses after it must leave the counts at 2 credits, 0 exits and
    // 1 play.
    run.Press("Play");
    run.Press("Controls");
    run.Press("Exit");
    run.Press("Play");
    EXPECT_EQ(run.Count("menu", {{"step", "credits"}}), 2u);
    EXPECT_EQ(run.Count("menu", {{"step", "exit"}}), 0u);
    EXPECT_EQ(run.Count("menu", {{"step", "play"}}), 1u);

    // Exit needs a session of its own, because Play has already shut it off in the first one.
    MenuRun quitting;
    // No language is chosen in this session: the buttons come at 16 s without one.
    quitting.Until(At(quitting, 17));
    quitting.Press("Exit");
    // Press has already run its frame, so this is the time just after the press was handled.
    double pressed = quitting.E().GetTime().time;
    quitting.Press("Play");
    quitting.Press("Controls");
    // Leaves 2 s beyond the 3 s delay; the wait also ends early if the session finishes.
    quitting.Until(pressed + 5);
    EXPECT_EQ(quitting.Count("menu", {{"step", "play"}}), 0u);
    EXPECT_EQ(quitting.Count("menu", {{"step", "credits"}}), 0u);
    const nlohmann::json* quit = quitting.First("quit_requested", {{"after", 3}});
    ASSERT_TRUE(quit);
    EXPECT_NEAR((*quit)["t"].get<double>() - pressed, 3.0, 1.5 * kFrame);
    EXPECT_TRUE(quitting.E().QuitRequested());
}

// Play at 16 s with a language chosen at 15 s: the gate is still closed, so no
// fade to black; and none of the intro's later steps (warning, logo, song,
// fade-in, the veil lifting) comes over the instructions.
TEST(MainMenu, PlayBeforeTheGateOpensRunsThePlaySequenceAloneAndContinueTwiceLoadsOnce) {
    MenuRun run;
    // Counted from this choice, the intro would show the warning at 19 s, the logo at 24 s, start
    // the song at 28 s and lift the veil at 33 s.
    run.Until(At(run, 15));
    run.Press("Spanish");
    // Just after the buttons appear at 16 s.
    run.Until(At(run, 16.1));
    run.Press("Play");
    // 6.1 s after Play, when the Continue button has appeared.
    run.Until(At(run, 22.2));
    EXPECT_EQ(run.Count("fade", {{"component", "FadeMenu"}}), 0u);
    EXPECT_EQ(run.Label("Instrucciones"), Textos::Monologo(1));
    run.Press("Continuar");
    run.Press("Continuar");
    // Past 33 s, the last time an intro step could still come, and well past the level load due 3
    // s after Continue.
    run.Until(At(run, 40));
    EXPECT_EQ(GameLanguage(run), 1) << "the language still reaches the game";
    for (const char* step : {"warning_shown", "logo_shown", "logo_hidden", "fade_img_hidden"})
        EXPECT_EQ(run.Count("menu", {{"step", step}}), 0u) << step;
    EXPECT_EQ(run.Count("song", {{"slot", 3}, {"action", "start"}}), 0u) << "no menu song into the level";
    EXPECT_EQ(run.Count("fade", {{"component", "FadeMenu"}}), 0u);
    EXPECT_EQ(run.Count("menu", {{"step", "continue"}}), 1u);
    EXPECT_EQ(run.Count("menu", {{"step", "level_loading"}}), 1u);
}

TEST(MainMenu, PlayWhileTheWarningShowsHidesIt) {
    MenuRun run;
    run.Until(At(run, 11));
    run.Press("English");
    // Six seconds after the choice, the same distance at which the timeline test reads the
    // warning.
    run.Until(At(run, 17));  // the warning shows from 16 s to 20 s
    ASSERT_TRUE(run.Active("Advertencia"));
    run.Press("Play");
    EXPECT_FALSE(run.Active("Advertencia"));
    // The intro's remaining steps would have run by now, so a warning brought back by one of them
    // would be seen.
    run.Until(At(run, 30));
    EXPECT_FALSE(run.Active("Advertencia"));
    EXPECT_FALSE(run.Active("Logo"));
    EXPECT_TRUE(run.Active("Instrucciones"));
}

TEST(MainMenu, ThePcVersionButtonOpensTheSettingOnEveryPressAndRefusesAnythingButTheWeb) {
    MenuRun run;
    run.Until(At(run, 1));
    run.Press("PlayAndroid");
    run.Press("PlayAndroid");
    EXPECT_EQ(run.Count("url_open", {{"address", "https://mireva.example.org/pc"}}), 2u);

    // Extra arguments go to the session's command line, so the button has to follow the setting
    // and not a fixed address.
    MenuRun other({"--set", "pcUrl=https://other.example/game"});
    other.Until(At(other, 1));
    other.Press("PlayAndroid");
    EXPECT_EQ(other.Count("url_open", {{"address", "https://other.example/game"}}), 1u);

    // An address of another scheme must open nothing and leave exactly one fault that gives the
    // reason.
    MenuRun refused({"--set", "pcUrl=file:///etc/passwd"});
    refused.Until(At(refused, 1));
    refused.Press("PlayAndroid");
    EXPECT_EQ(refused.Count("url_open"), 0u);
    // An ASSERT, because the next line dereferences the first fault.
    ASSERT_EQ(refused.Count("fault"), 1u);
    EXPECT_NE(refused.First("fault", {})->at("text").get<std::string>().find("not an http or https address"),
              std::string::npos);
}

TEST(MainMenu, ARestartBringsTheMenuBackFromTheLanguageChoice) {
    MenuRun run;
    run.Until(At(run, 5));
    run.Press("Spanish");
    run.Until(At(run, 25));
    run.Press("Play");
    // The launch scene is loaded again in the middle of the play sequence, before the instructions
    // are due.
    run.E().Scenes().LoadSingle(0);
    // Counted on the engine's clock, because MenuCreated keeps returning the first creation. Five
    // seconds cover the new menu's language buttons at 4 s.
    run.Until(run.E().GetTime().time + 5);
    // The trace spans both menus, so each count is one from the first and one from the restart.
    EXPECT_EQ(run.Count("menu", {{"step", "created"}}), 2u);
    EXPECT_EQ(run.Count("menu", {{"step", "languages_shown"}}), 2u);
    EXPECT_EQ(GameLanguage(run), 0);
    EXPECT_EQ(Menu(run).idioma, 0);
    EXPECT_TRUE(run.Active("English"));
    EXPECT_FALSE(run.Active("Instrucciones"));
}

}  // namespace
