// The joystick and the look field: the input rules the first-person body
// is fed by, with fingers, with keys and scenario input, and with two
// fingers at once.
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using uitest::UiWorld;
using uitest::WidgetJson;

// A stick of 200x200 reference pixels near the bottom-left corner, with its
// handle; the look field on the right half; a button inside the field.
std::string Controls() {
    return R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           WidgetJson("Stick", R"("anchorMin": [0, 1], "anchorMax": [0, 1], "position": [200, -200], "size": [200, 200])",
                      R"({"type": "Joystick"}, {"type": "Image"})",
                      WidgetJson("Handle", R"("size": [80, 80])", R"({"type": "Image"})")) +
           ", " +
           WidgetJson("Look", R"("anchorMin": [0.5, 0], "anchorMax": [1, 1], "size": [0, 0])", R"({"type": "TouchField"})") +
           ", " +
           WidgetJson("Action", R"("anchorMin": [1, 1], "anchorMax": [1, 1], "position": [-150, -150], "size": [120, 120])",
                      R"({"type": "Button", "role": "action", "onClick": {"target": "Receiver", "component": "Recorder", "operation": "Hit"}})") +
           "]}";
}

constexpr glm::vec2 kScreen{1920.0f, 1080.0f};  // 1.5 screen pixels per reference pixel
constexpr float kScale = 1.5f;

void ExpectVec(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

struct StickCase {
    const char* what;
    glm::vec2 offset;  // finger from the stick's centre, reference pixels, screen y down
    glm::vec2 input;   // expected InputVector, y up
    glm::vec2 handle;  // expected handle position, reference pixels
};

TEST(Joystick, OffsetOverRadiusAndUnitBeyondTheRim) {
    const StickCase cases[] = {
        {"at the rim", {100, 0}, {1, 0}, {100, 0}},
        {"half way", {50, 0}, {0.5f, 0}, {50, 0}},
        {"half way down", {0, 50}, {0, -0.5f}, {0, 50}},
        {"inside, slanted", {30, -40}, {0.3f, 0.4f}, {30, -40}},
        {"far beyond, up", {0, -300}, {0, 1}, {0, -100}},
        {"beyond, slanted", {-300, 400}, {-0.6f, -0.8f}, {-60, 80}},
        {"on the centre", {0, 0}, {0, 0}, {0, 0}},
    };
    UiWorld ui(Controls(), kScreen);
    glm::vec2 centre = ui.RectOf("Stick").Center();
    ASSERT_FLOAT_EQ(ui.RectOf("Stick").size.x, 200 * kScale);
    int finger = 0;
    for (const StickCase& c : cases) {
        ui.In().PointerDown(++finger, centre + glm::vec2(0, 1));
        ui.In().PointerMove(finger, centre + c.offset * kScale);
        ui.Frame();
        ExpectVec(ui.Get<engine::Joystick>("Stick").InputVector(), c.input, c.what);
        ExpectVec(ui.Get<engine::RectTransform>("Handle").position, c.handle, c.what);
        ui.In().PointerUp(finger);
        ui.Frame();
        ExpectVec(ui.Get<engine::Joystick>("Stick").InputVector(), {0, 0}, std::string("released after ") + c.what);
        ExpectVec(ui.Get<engine::RectTransform>("Handle").position, {0, 0}, "handle back after release");
    }
}

TEST(Joystick, KeysAndGamepadFeedItWithinUnitLength) {
    UiWorld ui(Controls(), kScreen);
    auto& stick = ui.Get<engine::Joystick>("Stick");
    ui.In().SetMoveAxis({0.5f, 0.0f});
    ui.Frame();
    ExpectVec(stick.InputVector(), {0.5f, 0.0f}, "half a key axis");
    ui.In().SetMoveAxis({1.0f, 1.0f});
    ui.Frame();
    ExpectVec(stick.InputVector(), glm::vec2(1.0f) / std::sqrt(2.0f), "diagonal keys");
    ExpectVec(ui.Get<engine::RectTransform>("Handle").position, glm::vec2(100, -100) / std::sqrt(2.0f), "handle follows keys");
    // A finger at the rim plus keys still gives at most unit length.
    ui.In().PointerDown(1, ui.RectOf("Stick").Center() + glm::vec2(100 * kScale, 0));
    ui.Frame();
    EXPECT_NEAR(glm::length(stick.InputVector()), 1.0f, 1e-5f);
    // Switched off, the stick gives nothing, even with keys held.
    ui.Obj("Stick").SetActive(false);
    ExpectVec(stick.InputVector(), {0, 0}, "inactive stick");
}

TEST(TouchField, DragSincePreviousFrameOnlyWhilePressed) {
    UiWorld ui(Controls(), kScreen);
    auto& look = ui.Get<engine::TouchField>("Look");
    ui.Frame();
    ExpectVec(look.DragDistance(), {0, 0}, "never pressed");

    glm::vec2 press{1400, 300};
    ui.In().PointerDown(7, press);
    ui.In().PointerMove(7, press + glm::vec2(12, -5));  // moved before the first frame: right and up
    ui.Frame();
    ExpectVec(look.DragDistance(), {12, 5}, "first frame: movement since the press");
    ui.Frame();
    ExpectVec(look.DragDistance(), {0, 0}, "finger held still");
    ui.In().PointerMove(7, press + glm::vec2(9, 20));
    ui.Frame();
    ExpectVec(look.DragDistance(), {-3, -25}, "left and down since the previous frame");
    ui.In().PointerUp(7);
    ui.Frame();
    ExpectVec(look.DragDistance(), {0, 0}, "released");
    EXPECT_FALSE(look.Pressed());
    ui.Frame();
    ExpectVec(look.DragDistance(), {0, 0}, "after the release");
}

// Reads the widgets during the frame step, as the body's control does.
class Reader : public engine::Component {
public:
    glm::vec2 look{0}, move{0};
    engine::ObjectRef field, stick;
    void Update() override {
        look = field->GetComponent<engine::TouchField>()->DragDistance();
        move = stick->GetComponent<engine::Joystick>()->InputVector();
    }
};

// Mouse, gamepad and scenario look add in, in the frame they are given.
TEST(TouchField, LookInputIsAddedDuringTheFrame) {
    test::TestWorld w({{"Main", R"({"objects": [{"name": "Receiver", "components": [{"type": "Recorder"}]},
                                   {"name": "R", "components": [{"type": "Reader", "field": "Canvas/Look",
                                    "stick": "Canvas/Stick"}]}, )" + Controls() + "]}"}},
                      {}, [](engine::Registry& r) {
                          uitest::RegisterRecorder(r);
                          r.Add<Reader>("Reader").Field("field", &Reader::field).Field("stick", &Reader::stick);
                      });
    w.Start();
    ASSERT_NE(w.Find("R"), nullptr);
    auto* reader = w.Find("R")->GetComponent<Reader>();
    w.E().GetInput().AddLook({4, -2});
    w.Frames(1);
    ExpectVec(reader->look, {4, -2}, "mouse look");
    w.E().GetInput().PointerDown(1, {1000, 300});
    w.E().GetInput().PointerMove(1, {1010, 300});
    w.E().GetInput().AddLook({1, 1});
    w.Frames(1);
    ExpectVec(reader->look, {11, 1}, "finger plus mouse");
}

TEST(TouchControls, TwoFingersOnStickAndFieldAndAThirdOnAButton) {
    UiWorld ui(Controls(), kScreen);
    auto& stick = ui.Get<engine::Joystick>("Stick");
    auto& look = ui.Get<engine::TouchField>("Look");
    glm::vec2 centre = ui.RectOf("Stick").Center();
    glm::vec2 field{1500, 400};
    ui.In().PointerDown(1, centre);
    ui.In().PointerDown(2, field);
    ui.Frame();
    ui.In().PointerMove(1, centre + glm::vec2(0, -75));  // half way up
    ui.In().PointerMove(2, field + glm::vec2(20, 0));
    ui.Frame();
    ExpectVec(stick.InputVector(), {0, 0.5f}, "stick with the other finger on the field");
    ExpectVec(look.DragDistance(), {20, 0}, "field with the other finger on the stick");

    // The stick's finger wanders over the field: it stays the stick's.
    ui.In().PointerMove(1, field + glm::vec2(0, 200));
    ui.In().PointerMove(2, field + glm::vec2(25, 0));
    ui.Frame();
    ExpectVec(stick.InputVector(), glm::normalize(field + glm::vec2(0, 200) - centre) * glm::vec2(1, -1), "stick keeps its finger");
    ExpectVec(look.DragDistance(), {5, 0}, "field ignores the stick's finger");

    // A third finger taps the button lying over the field.
    glm::vec2 button = ui.RectOf("Action").Center();
    ui.In().PointerDown(3, button);
    ui.Frame();
    ui.In().PointerUp(3);
    ui.Frame();
    EXPECT_EQ(ui.Receiver().hits, 1);
    EXPECT_TRUE(look.Pressed());
    ExpectVec(look.DragDistance(), {0, 0}, "the tap did not move the view");
}

}  // namespace
