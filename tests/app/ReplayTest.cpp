// --record and --replay: a run's input written to a file and played back gives
// the same trace byte for byte, headless or from a window run (its events
// through the event pump, too), and in a window again; a replay of that replay
// records the same file;
// a broken, foreign or stale file is refused with its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "app/ReplayHeader.h"
#include "app/Session.h"
#include "app/WindowRunner.h"
#include "engine/core/InputReplay.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Window.h"
#include "support/SdlEvents.h"

namespace {

// A std::string and not a bare literal, so that the scenario paths below can be joined to it with
// +.
const std::string kContent = MIREVA_DEFAULT_CONTENT_DIR;

// Reads in binary mode, so line ends are not translated and the comparisons are of real bytes. A
// file that cannot be opened gives an empty string and no error, so two missing files would
// compare equal; callers need some check that there is content.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is destroyed at the end of the statement, which closes the file, so a
// caller can load it at once. Earlier content under the same path is replaced.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Temp(const std::string& name) { return testing::TempDir() + "replay-test-" + name; }

// Parses arguments that are expected to be valid. A refusal fails the test but does not stop it,
// since gtest's ASSERT macros need a function that returns void; the caller then goes on with
// default options.
CommandLine Options(std::vector<std::string> args) {
    std::string error;
    auto options = CommandLine::Parse(args, error);
    EXPECT_TRUE(options) << error;
    return options.value_or(CommandLine{});
}

// Replays `file` headless, recording it again; the trace and the new recording's bytes.
std::pair<std::string, std::string> Replay(const std::string& file, const std::string& name) {
    const std::string trace = Temp(name + ".replayed.jsonl"), again = Temp(name + ".again.rec");
    // Plays back and records in the same run, so one call gives both proofs: the trace shows that
    // the game did the same, the new recording that it received the same input. Physics tracing is
    // on because the runs compared with it have it on.
    EXPECT_EQ(RunHeadless(Options({"--headless", "--replay", file, "--trace", trace, "--trace-physics", "--record", again})), 0);
    return {ReadFile(trace), ReadFile(again)};
}

// One recorded run. The name becomes part of the file names and the suffix of the gtest name, so
// it must be unique and hold only letters, digits and underscores; args are added to the common
// recording options.
struct ScenarioRun {
    const char* name;
    std::vector<std::string> args;
};

// Carries no state of its own; it exists to give TEST_P its parameter type.
class RecordedScenario : public ::testing::TestWithParam<ScenarioRun> {};

TEST_P(RecordedScenario, ReplaysHeadlessToTheSameTraceByteForByte) {
    const ScenarioRun& run = GetParam();
    const std::string trace = Temp(std::string(run.name) + ".jsonl"), file = Temp(std::string(run.name) + ".rec");
    std::vector<std::string> args = {"--headless", "--trace", trace, "--trace-physics", "--record", file};
    args.insert(args.end(), run.args.begin(), run.args.end());
    ASSERT_EQ(RunHeadless(Options(args)), 0);
    const std::string original = ReadFile(trace), recording = ReadFile(file);
    // Guards the comparisons below against passing on empty or almost empty traces.
    ASSERT_GT(original.size(), 1000u);
    auto [replayed, again] = Replay(file, run.name);
    // Sizes are compared first because a mismatch then prints two numbers. The contents go through
    // EXPECT_TRUE, which does not print both long traces when they differ.
    ASSERT_EQ(replayed.size(), original.size());
    EXPECT_TRUE(replayed == original);
    EXPECT_EQ(again, recording);
}

// Each run fixes its seed and its scenario. The lambda turns the parameter's name into the test's
// suffix, so a failure shows "pausa" and not an index.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, RecordedScenario,
    ::testing::Values(
        ScenarioRun{"historia", {"--seed", "3", "--level", "Historia", "--set", "adverts=none", "--scenario",
                                 kContent + "/scenarios/historia.scenario"}},
        ScenarioRun{"menu_en", {"--seed", "5", "--set", "adverts=none", "--scenario", kContent + "/scenarios/menu_en.scenario"}},
        ScenarioRun{"pausa", {"--seed", "8", "--level", "Sandbox", "--scenario", kContent + "/scenarios/pausa.scenario"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A window's trace has the one log line that names its video driver; the rest is the game's.
std::string WithoutWindowLine(const std::string& trace) {
    // A line is dropped only when it is a log line and its text starts with "window: "; missing
    // either mark keeps it. getline strips the line end, so it is put back, and the kept lines
    // stay byte for byte as they were.
    std::istringstream lines(trace);
    std::string line, kept;
    while (std::getline(lines, line))
        if (line.find(R"("kind":"log")") == std::string::npos || line.find(R"("text":"window: )") == std::string::npos)
            kept += line + "\n";
    return kept;
}

TEST(Replay, AWindowRunReplaysHeadlessAndInTheWindow) {
    const std::string trace = Temp("window.jsonl"), file = Temp("window.rec");
    CommandLine options = Options({"--seed", "4", "--level", "Sandbox", "--scenario", kContent + "/scenarios/sample.scenario",
                                   "--trace", trace, "--trace-physics", "--record", file, "--size", "640x360"});
    ASSERT_EQ(RunWindow(options), 0);
    const std::string original = ReadFile(trace);
    // Shows that the line which WithoutWindowLine takes out is really there; without it the
    // headless comparison would not test that difference.
    ASSERT_NE(original.find("window: offscreen"), std::string::npos);
    // The headless replay opens no window, so its trace is compared with the original less the
    // window line. The recording holds input alone and must match whole.
    auto [replayed, again] = Replay(file, "window");
    EXPECT_EQ(replayed, WithoutWindowLine(original));
    EXPECT_EQ(again, ReadFile(file));
    EXPECT_NE(ReadFile(file).find(" s 640 360"), std::string::npos) << "the window's size reached the game";

    // In a window of another size, which then takes no input of its own: the recorded run's very trace.
    const std::string windowed = Temp("window.replayed-in-window.jsonl");
    // The recorded run was 640x360 and this window is 320x200, so a replay that let its own
    // window's size through to the game would give another trace. The window line is expected this
    // time, so nothing is stripped.
    ASSERT_EQ(RunWindow(Options({"--replay", file, "--trace", windowed, "--trace-physics", "--size", "320x200"})), 0);
    EXPECT_EQ(ReadFile(windowed), original);
}

// The window's events, as the event pump gives them to the game: keys, the free
// mouse, fingers at fractions of a pixel, the captured mouse turning the view.
TEST(Replay, TheEventPumpsInputReplaysHeadless) {
    const std::string trace = Temp("pump.jsonl"), file = Temp("pump.rec");
    std::string error;
    auto window = engine::Window::Open({"test", {320, 180}, engine::GlDialect::Desktop, true}, error);
    ASSERT_TRUE(window) << error;
    {
        // The session lives in an inner block, so it has ended and been destroyed before its trace
        // and recording are read back.
        Session session(Options({"--seed", "6", "--level", "Sandbox", "--trace", trace, "--trace-physics", "--record", file}));
        ASSERT_TRUE(session.Ok());
        engine::EventPump pump(*window, session.GetEngine().GetRegistry().Roles());
        // Empties SDL's queue of whatever has gathered so far, such as events from opening the
        // window, so the run starts from the events pushed below.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // The input is scheduled by frame number, with gaps between the gestures: a finger drag
        // from 60 to 120, a left click at 130, a key at 140, the right button and mouse motion
        // from 150, and Escape at 210. The remaining frames run without new events.
        for (int frame = 0; frame < 300; ++frame) {
            if (frame == 60) test::PushFinger(SDL_FINGERDOWN, 7, 0.15f, 0.8f);  // the joystick's corner
            // The finger moves 0.001 of the window's height a frame, which is 0.18 of a pixel at
            // 180 high. A recording that rounded to whole pixels would lose these steps and the
            // replay would drift.
            if (frame > 60 && frame < 120) test::PushFinger(SDL_FINGERMOTION, 7, 0.15f, 0.8f - 0.001f * float(frame - 60));
            if (frame == 120) test::PushFinger(SDL_FINGERUP, 7, 0.15f, 0.74f);
            if (frame == 130) test::PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 250, 90);
            if (frame == 131) test::PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 250, 90);
            if (frame == 140) test::PushKey(SDLK_e);
            if (frame == 150) test::PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 160, 90);
            // x moves by a steady 3 while frame % 3 - 1 runs through -1, 0 and 1, so y takes both
            // signs and zero. The steady 3 is what the " l 3 " check below looks for.
            if (frame > 150 && frame < 200) test::PushMouseMotion(3, frame % 3 - 1);
            if (frame == 210) test::PushKey(SDLK_ESCAPE);
            // Events are pushed, then pumped, then the frame runs, so each one reaches the game on
            // the frame that pushed it.
            ASSERT_TRUE(pump.Pump(session.GetEngine().GetInput()));
            session.Frame();
        }
        ASSERT_TRUE(session.End());
    }
    const std::string recording = ReadFile(file);
    // One sign of each kind of input, so that the byte comparison below cannot pass on a recording
    // that missed some. The mouse shows up as pointer 0, at the 250 90 where it was clicked; SDL's
    // finger 7 shows up as pointer 1.
    for (const char* seen : {" s 320 180", " d 1 ", " d 0 250 90", " u 0", " b action", " l 3 "})
        EXPECT_NE(recording.find(seen), std::string::npos) << seen;
    auto [replayed, again] = Replay(file, "pump");
    EXPECT_EQ(replayed, ReadFile(trace));
    EXPECT_EQ(again, recording);
}

// A replay file this game cannot play: each refused before the run, with the file and the place.
TEST(Replay, RefusesABrokenForeignOrStaleFileWithItsPlace) {
    // A header that is valid for this game, which the cases then spoil one field at a time. The
    // two format fields are set here by hand, as the texts below are built without the recorder.
    nlohmann::json header = MakeReplayHeader(Options({"--seed", "2"}), 2);
    header["format"] = "mireva-replay";
    header["format_version"] = 1;
    // Returns the header line with one field changed, or removed when the value is null. It works
    // on a copy, so the cases do not affect each other.
    auto with = [&](const char* field, nlohmann::json value) {
        nlohmann::json h = header;
        if (value.is_null()) h.erase(field);
        else h[field] = value;
        return h.dump() + "\n";
    };
    const std::string good = header.dump() + "\n";
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"empty", "", ":1: an empty file: no header line"},
        {"no JSON", "hello\n0 b action\nend 1\n", ":1: the header is not a JSON object"},
        {"JSON, no header", "[1, 2]\nend 1\n", ":1: the header is not a JSON object"},
        {"another format", with("format", "mireva-trace") + "end 1\n", ":1: not a replay file"},
        {"a newer format", with("format_version", 2) + "end 1\n", ":1: a replay of format version 2; this game reads version 1"},
        {"cut short", good + "0 s 320 180\n12 m 0 1\n", ":3 (frame 12): the file stops without its 'end' line: cut short"},
        {"cut mid-line", good + "0 s 320 180\n12 d 1 5", ":3 (frame 12): the line stops where a number should be"},
        {"header alone", good, ":1: the file stops without its 'end' line"},
        {"unknown input", good + "12 q 1\nend 20\n", ":2 (frame 12): unknown input 'q'"},
        {"not a number", good + "12 m x 1\nend 20\n", ":2 (frame 12): 'x' is not a finite number"},
        {"not finite", good + "12 l nan 1\nend 20\n", ":2 (frame 12): 'nan' is not a finite number"},
        {"frames stand still", good + "12 m 0 1\n0 m 1 0\nend 20\n", ":3: a line starts with the frames since the line before (1 or more"},
        {"no frame", good + "m 0 1\nend 20\n", ":2: a line starts with the frames since the line before (0 or more"},
        {"beyond a day", good + "99999999999 m 0 1\nend 20\n", ":2: a line starts with the frames"},
        {"blank line", good + "12 m 0 1\n\nend 20\n", ":3: an empty line"},
        {"frame without input", good + "12\nend 20\n", ":2 (frame 12): a frame line without input"},
        {"bad escape", good + "12 b ac%4\nend 20\n", ":2 (frame 12): the name 'ac%4' has a '%' without two hex digits"},
        {"pointer id", good + "12 d 1.5 0 0\nend 20\n", ":2 (frame 12): '1.5' is not a pointer id"},
        {"test move line", good + "12 aim -3 Switch\nend 20\n", ":2 (frame 12): '-3' is not a scenario line number"},
        {"end too soon", good + "12 m 0 1\nend 5\n", ":3: '5' is not a number of frames from 13"},
        {"end without count", good + "end\n", ":2: the line stops where a number of frames"},
        {"end with more", good + "end 5 6\n", ":2: '6' after the number of frames"},
        {"after the end", good + "end 5\n6 m 0 1\n", ":3: a line after the 'end' line"},
        {"no seed", with("seed", nullptr) + "end 1\n", ":1: the header's \"seed\" is missing or not a whole number >= 0"},
        {"negative seed", with("seed", -4) + "end 1\n", ":1: the header's \"seed\" is missing or not a whole number >= 0"},
        {"settings not texts", with("settings", {"a=b", 3}) + "end 1\n", ":1: the header's \"settings\" holds 3, not a KEY=VALUE text"},
        {"another version", with("game_version", "0.0.9") + "end 1\n", ": recorded by Mireva 0.0.9; this is Mireva "},
        {"other content", with("content_fingerprint", "0123456789abcdef") + "end 1\n", ": recorded with other content ("},
    };
    const std::string path = Temp("broken.rec");
    for (const auto& c : cases) {
        WriteFile(path, c.text);
        std::string error;
        // New options each time, since applying a header writes into them and a refused one might
        // leave something behind.
        CommandLine options = Options({});
        auto replay = engine::InputReplay::Load(path, error);
        // Load refuses what it cannot read and the header check what does not fit this game. The
        // && skips the second step when there is no replay to ask; either way error holds the
        // reason.
        bool played = replay && ApplyReplayHeader(replay->Header(), path, options, error);
        EXPECT_FALSE(played) << c.name;
        // The message must begin with the path, and not merely contain it, so a reader sees first
        // which file was refused.
        EXPECT_EQ(error.find(path), 0u) << c.name << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
    // What is no file at all, and the good one for contrast.
    std::string error;
    EXPECT_FALSE(engine::InputReplay::Load(Temp("no-such.rec"), error));
    EXPECT_EQ(error, Temp("no-such.rec") + ": cannot read the replay: cannot open the file");
    EXPECT_FALSE(engine::InputReplay::Load(testing::TempDir(), error));
    EXPECT_NE(error.find(": cannot read the replay: not a regular file"), std::string::npos);
    // The same header with a sound body is accepted, which shows that the refusals above come from
    // the defects and not from the header they share. The seed of 2 then arrives in options that
    // were parsed without one.
    WriteFile(path, good + "12 m 0 1\nend 20\n");
    CommandLine options = Options({});
    auto replay = engine::InputReplay::Load(path, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_TRUE(ApplyReplayHeader(replay->Header(), path, options, error)) << error;
    EXPECT_EQ(options.seed, 2u);
}

}  // namespace
