// A replay file feeds every frame exactly the input it was recorded with:
// pointers pressed, dragged and lifted (several in one frame too), look,
// move axis (its sign bits included), screen size, odd button names and the
// scenario's test moves, written only for the frames where they change.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/InputRecorder.h"
#include "engine/core/InputReplay.h"

namespace {

// Every field of the input a frame step reads, floats to the bit.
std::string Describe(const engine::Input& input) {
    std::ostringstream out;
    auto vec = [&](glm::vec2 v) {
        char text[64];
        std::snprintf(text, sizeof text, "(%a %a)", double(v.x), double(v.y));
        out << text;
    };
    out << "screen ";
    vec(input.ScreenSize());
    out << " move ";
    vec(input.MoveAxis());
    out << " look ";
    vec(input.Look());
    for (const std::string& b : input.PressedButtons()) out << " button[" << b << "]";
    for (const engine::Pointer& p : input.Pointers()) {
        out << " pointer " << p.id << (p.down ? " down" : "") << (p.pressedThisFrame ? " pressed" : "")
            << (p.releasedThisFrame ? " released" : "") << " at ";
        vec(p.position);
        out << " from ";
        vec(p.pressPosition);
    }
    return out.str();
}

engine::ScenarioStep Move(engine::ScenarioStep::Kind kind, const char* name, int line) {
    engine::ScenarioStep step;
    step.kind = kind;
    step.name = name;
    step.line = line;
    return step;
}

TEST(InputReplay, FeedsEveryFrameTheInputItWasRecordedWith) {
    using engine::Input;
    using Kind = engine::ScenarioStep::Kind;
    const std::function<void(Input&)> frames[] = {
        [](Input& in) {
            in.PointerDown(1, {10.5f, 20.25f});
            in.SetMoveAxis({-0.0f, 1.0f});
            in.PressButton("action");
            in.PressButton("a name with spaces, 100% odd\n");
        },
        [](Input& in) {
            in.PointerMove(1, {11.0f, 21.0f});
            in.AddLook({3.0f, -1.0f});
            in.AddLook({0.1f, 0.2f});
        },
        [](Input& in) {  // the same look again: no line
            in.AddLook({3.0f, -1.0f});
            in.AddLook({0.1f, 0.2f});
        },
        [](Input& in) {
            in.PointerDown(2, {100.0f, 100.0f});  // a tap inside one frame
            in.PointerUp(2);
            in.PointerDown(3, {5.0f, 5.0f});
            in.PointerMove(3, {6.0f, 6.0f});
        },
        [](Input& in) {
            in.PointerUp(1);
            in.PointerDown(1, {50.0f, 60.0f});  // lifted and down again in one frame
            in.SetScreenSize({720.0f, 1600.0f});
            in.PressButton("");
        },
        [](Input& in) {
            in.PointerMove(3, {7.0f, 7.0f});
            in.PointerUp(3);
            in.PointerMove(3, {8.0f, 8.0f});  // after the lift: no move
        },
        [](Input&) {},  // the test moves' frame
        [](Input& in) { in.PointerMove(1, {0.333333343f, 1e-7f}); },
        [](Input&) {},
        [](Input& in) {
            in.PointerUp(1);
            in.SetMoveAxis({0.0f, 0.0f});
        },
        [](Input&) {},
        [](Input&) {},
    };
    const std::vector<engine::ScenarioStep> moves = {Move(Kind::MoveTo, "Ante Switch", 9), Move(Kind::Aim, "Switch%Obj", 10)};
    const std::string path = testing::TempDir() + "input-replay-test.rec";

    std::vector<std::string> recorded;
    {
        engine::InputRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(path, {{"note", "a test"}}, error)) << error;
        Input input;
        for (size_t f = 0; f < std::size(frames); ++f) {
            frames[f](input);
            recorded.push_back(Describe(input));
            recorder.Capture(input, f == 6 ? moves : std::vector<engine::ScenarioStep>{});
            input.EndFrame();
        }
        ASSERT_TRUE(recorder.Finish());
    }

    std::string error;
    auto replay = engine::InputReplay::Load(path, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->Header()["note"], "a test");
    EXPECT_EQ(replay->Frames(), std::size(frames));
    engine::Registry registry;
    engine::Engine engine(registry, testing::TempDir());
    for (size_t f = 0; f < std::size(frames); ++f) {
        ASSERT_FALSE(replay->Finished());
        replay->BeforeFrame(engine);
        EXPECT_EQ(Describe(engine.GetInput()), recorded[f]) << "frame " << f;
        const auto& made = replay->TestMovesThisFrame();
        ASSERT_EQ(made.size(), f == 6 ? 2u : 0u) << "frame " << f;
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i].kind, moves[i].kind);
            EXPECT_EQ(made[i].name, moves[i].name);
            EXPECT_EQ(made[i].line, moves[i].line);
        }
        engine.GetInput().EndFrame();
    }
    EXPECT_TRUE(replay->Finished());

    // Only the frames whose input changed have a line: 0 1 3 4 5 6 7 9, the header and the end.
    std::ifstream in(path);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) ++lines;
    EXPECT_EQ(lines, 2 + 8);
    std::remove(path.c_str());
}

}  // namespace
