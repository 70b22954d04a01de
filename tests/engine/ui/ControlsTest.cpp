// Buttons and sliders call the operations bound in content; panels shown and
// hidden with their objects; bad bindings are refused with file and place.
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using uitest::UiWorld;
using uitest::WidgetJson;

// The argument is pasted in as raw JSON, so a string must bring its own quotes: Bind("Take", "1")
// passes a number, while Bind("Say", R"("es")") passes the text es. An empty arg leaves the key
// out altogether.
std::string Bind(const std::string& op, const std::string& arg = "") {
    return R"({"target": "Receiver", "component": "Recorder", "operation": ")" + op + "\"" +
           (arg.empty() ? "" : R"(, "arg": )" + arg) + "}";
}

// A "Panel" (initially hidden when `panelActive` is false) with two buttons
// and a slider of 0..4 starting at 2, over a full-screen backdrop.
std::string Menu(bool panelActive = true) {
    std::string play = WidgetJson("Play", R"("position": [0, -100], "size": [300, 80])",
                                  R"({"type": "Image"}, {"type": "Button", "onClick": )" + Bind("Hit") + "}");
    // This button carries a role as well as a name, and its operation takes an argument, so one
    // press checks both role lookup and argument passing.
    std::string lang = WidgetJson("Spanish", R"("position": [0, 0], "size": [300, 80])",
                                  R"({"type": "Button", "role": "pause", "onClick": )" + Bind("Say", R"("es")") + "}");
    // Both of the handle's x anchors start at 0. The slider moves the handle by its anchor, so the
    // tests read anchorMin.x as the fraction of the range.
    std::string slider = WidgetJson(
        "Sens", R"("position": [0, 100], "size": [400, 40])",
        R"({"type": "Slider", "minValue": 0, "maxValue": 4, "value": 2, "onValueChanged": )" + Bind("Take") + "}",
        WidgetJson("Handle", R"("anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "size": [20, 40])"));
    // The backdrop stands before the panel and outside it, so it keeps drawing while the panel is
    // hidden. The panel is stretched over the whole canvas, which keeps its children's positions
    // relative to the screen's middle.
    return R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           WidgetJson("Backdrop", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0])", R"({"type": "Image"})") +
           R"(, {"name": "Panel", "active": )" + (panelActive ? "true" : "false") +
           R"(, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}],
               "children": [)" +
           play + ", " + lang + ", " + slider + "]}]}";
}

// A frame runs between the press and the lift, so the button sees a held finger first. The move
// and the lift share the second frame, so liftAt decides whether the tap counts. Finger 9 keeps
// clear of finger 1, which a test may still be holding down.
void Tap(UiWorld& ui, glm::vec2 at, glm::vec2 liftAt) {
    ui.In().PointerDown(9, at);
    ui.Frame();
    ui.In().PointerMove(9, liftAt);
    ui.In().PointerUp(9);
    ui.Frame();
}

TEST(Button, TapPressAndRoleCallTheBinding) {
    UiWorld ui(Menu());
    glm::vec2 play = ui.RectOf("Play").Center();
    // Play is 300 by 80, so 100 to the right of its centre is still inside (half width 150), while
    // 300 down in the next tap is well outside (half height 40).
    Tap(ui, play, play + glm::vec2(100, 0));
    EXPECT_EQ(ui.Receiver().hits, 1) << "lifted inside";
    EXPECT_EQ(ui.W().Count("button_pressed", {{"name", "Play"}}), 1u);
    Tap(ui, play, play + glm::vec2(0, 300));
    EXPECT_EQ(ui.Receiver().hits, 1) << "slid off before lifting";

    ui.In().PressButton("Play");  // by object name, as a scenario does
    ui.Frame();
    EXPECT_EQ(ui.Receiver().hits, 2);
    ui.In().PressButton("pause");  // by role: Esc, Start or a scenario
    ui.Frame();
    EXPECT_EQ(ui.Receiver().said, "es") << "the bound argument is passed";

    // The count stays at 2 after both a tap and a press by name, so the flag has to stop both ways
    // in.
    ui.Get<engine::Button>("Play").interactable = false;
    Tap(ui, play, play);
    ui.In().PressButton("Play");
    ui.Frame();
    EXPECT_EQ(ui.Receiver().hits, 2) << "not interactable";
}

TEST(Button, TakesTheRolesTheGameRegisteredAndFaultsOnOthers) {
    auto withDuck = [](engine::Registry& registry) {
        uitest::RegisterRecorder(registry);
        // Assigning a fresh set drops the roles held before. Without it 'pause', which the other
        // tests here use, would still be known and no fault would come.
        registry.Roles() = engine::InputRoles();
        registry.Roles().Add({.name = "duck"});
        registry.Roles().Add({.name = "hop"});
    };
    auto button = [](const std::string& name, const std::string& role) {
        return WidgetJson(name, R"("size": [10, 10])", R"({"type": "Button", "role": ")" + role + R"(", "onClick": )" +
                                                           Bind("Hit") + "}");
    };
    test::TestWorld w({{"Main", R"({"objects": [{"name": "Receiver", "components": [{"type": "Recorder"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                                    button("Duck", "duck") + ", " + button("Pause", "pause") + "]}]}"}},
                      {}, withDuck);
    w.Start();
    // Only the Pause button is at fault. ASSERT stops here on another count, since the loop below
    // would pass without checking anything if there were no fault event.
    ASSERT_EQ(w.Count("fault"), 1u);
    for (const auto& e : w.Events()) {
        if (e["kind"] != "fault") continue;
        EXPECT_NE(e["text"].get<std::string>().find("role 'pause' is none of \"duck\", \"hop\""), std::string::npos) << e;
    }
    // The bad role next to it does not spoil the good button: Duck still answers, and its event
    // carries both name and role.
    w.E().GetInput().PressButton("duck");
    w.Frames(1);
    EXPECT_EQ(w.Count("button_pressed", {{"name", "Duck"}, {"role", "duck"}}), 1u);
}

TEST(Button, HiddenPanelTakesNoTouchAndNoPress) {
    UiWorld ui(Menu(false));
    // Worked out by hand: the middle of a 1280x720 screen is (640, 360), and Play sits 100 above
    // it, at y 260.
    glm::vec2 play{640, 260};  // where Play would be
    Tap(ui, play, play);
    ui.In().PressButton("Play");
    ui.Frame();
    EXPECT_EQ(ui.Receiver().hits, 0);
    // Play is 300 wide and the backdrop fills the screen, so the width alone tells whether the
    // button was drawn.
    for (const auto& e : ui.Drawn()) EXPECT_NE(e.size.x, 300.0f) << "a hidden button drew";

    ui.Obj("Panel").SetActive(true);
    // This frame lets the newly shown panel be laid out before the finger comes down. The same
    // point that did nothing above now hits Play.
    ui.Frame();
    Tap(ui, play, play);
    EXPECT_EQ(ui.Receiver().hits, 1);
}

// The game's canvas (a held joystick, a button with a role), a modal canvas over
// it that blocks input (hidden at first, with its own button of another role),
// and a plain canvas above both.
std::string ModalLayers() {
    // Only the canvas named "Modal" starts inactive, so a test can take hold of the joystick
    // before the block begins.
    auto canvas = [](const std::string& name, const std::string& fields, const std::string& children) {
        return R"({"name": ")" + name + R"(", "active": )" + (name == "Modal" ? "false" : "true") +
               R"(, "components": [{"type": "Canvas", )" + fields + R"(}], "children": [)" + children + "]}";
    };
    auto button = [](const std::string& name, const std::string& position, const std::string& role,
                     const std::string& binding) {
        return WidgetJson(name, R"("position": )" + position + R"(, "size": [100, 100])",
                          R"({"type": "Button", "role": ")" + role + R"(", "onClick": )" + binding + "}");
    };
    // The sort orders 0, 5 and 9 put the blocking canvas between the other two, so one scene shows
    // both what it covers and what lies above it.
    return canvas("Game", R"("sortOrder": 0)",
                  WidgetJson("Stick", R"("anchorMin": [0, 1], "anchorMax": [0, 1], "position": [200, -200], "size": [200, 200])",
                             R"({"type": "Joystick"})") +
                      ", " + button("Act", "[0, 0]", "action", Bind("Hit"))) +
           ", " +
           canvas("Modal", R"("sortOrder": 5, "blocksInput": true)",
                  WidgetJson("Backdrop", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0])",
                             R"({"type": "Image"})") +
                      ", " + button("Close", "[0, 200]", "pause", Bind("Say", R"("closed")"))) +
           ", " + canvas("Top", R"("sortOrder": 9)", button("Skip", "[300, 0]", "", Bind("Take", "1")));
}

TEST(Canvas, ABlockingCanvasKeepsEveryInputFromTheCanvasesUnderIt) {
    UiWorld ui(ModalLayers());
    auto& stick = ui.Get<engine::Joystick>("Stick");
    glm::vec2 act = ui.RectOf("Act").Center();
    // Tries the button in three ways, by finger, by role and by name, each with its own frame so
    // that the presses count separately. One call adds 3 hits when nothing blocks and 0 when the
    // modal canvas is up.
    auto pressAct = [&] {
        Tap(ui, act, act);
        ui.In().PressButton("action");
        ui.Frame();
        ui.In().PressButton("Act");
        ui.Frame();
    };
    glm::vec2 stickCentre = ui.RectOf("Stick").Center();
    ui.In().PointerDown(1, stickCentre);
    // The stick is 200 wide, so its radius is 100 and this offset gives exactly (1, 0). The finger
    // is never lifted in this test, which is what the checks after the modal opens depend on.
    ui.In().PointerMove(1, stickCentre + glm::vec2(100, 0));
    ui.Frame();
    ASSERT_EQ(stick.InputVector(), glm::vec2(1, 0));

    ui.Obj("Modal").SetActive(true);
    ui.Frame();
    EXPECT_EQ(stick.InputVector(), glm::vec2(0, 0)) << "the held joystick lets go";
    pressAct();
    EXPECT_EQ(ui.Receiver().hits, 0) << "no finger, role or name press reaches under the modal canvas";
    // Finger 1 is still down. If the stick still followed it, 100 below the centre would read as
    // (0, -1).
    ui.In().PointerMove(1, stickCentre + glm::vec2(0, 100));
    ui.Frame();
    EXPECT_EQ(stick.InputVector(), glm::vec2(0, 0)) << "nor does the finger it held";
    ui.In().PressButton("pause");
    ui.Frame();
    EXPECT_EQ(ui.Receiver().said, "closed") << "its own buttons take their roles";
    glm::vec2 skip = ui.RectOf("Skip").Center();
    Tap(ui, skip, skip);
    // The number 1 bound in content reaches the receiver as 1.0f. Being the only value, it also
    // shows that the tap called the operation once.
    EXPECT_EQ(ui.Receiver().values, std::vector<float>{1.0f}) << "a canvas above it is not blocked";

    ui.Obj("Modal").SetActive(false);
    ui.Frame();
    // The same three presses that gave nothing before now give 3 hits. The event count is also 3
    // over the whole test, so the blocked presses left no button_pressed event either.
    pressAct();
    EXPECT_EQ(ui.Receiver().hits, 3) << "closed, it blocks nothing";
    EXPECT_EQ(ui.W().Count("button_pressed", {{"name", "Act"}}), 3u);
}

TEST(Slider, ChangesCallTheBindingWithTheValue) {
    UiWorld ui(Menu());
    auto& slider = ui.Get<engine::Slider>("Sens");
    // The start value 2 in the range 0 to 4 gives 2 / 4 = 0.5.
    EXPECT_FLOAT_EQ(ui.Get<engine::RectTransform>("Handle").anchorMin.x, 0.5f) << "handle at the start value";
    slider.SetValue(3.0f);
    slider.SetValue(3.0f);  // no change, no call
    // 10 is clamped to 4 before it is stored and passed on. The three calls therefore give two
    // values: 3, nothing for the repeat, then 4.
    slider.SetValue(10.0f);
    EXPECT_EQ(ui.Receiver().values, (std::vector<float>{3.0f, 4.0f})) << "clamped to the range";
    EXPECT_EQ(ui.W().Count("slider_changed", {{"name", "Sens"}, {"value", 4.0}}), 1u);

    // A finger a quarter of the way along sets a quarter of the range.
    const engine::Rect& r = ui.RectOf("Sens");
    // Sens is 400 wide, so this lands 100 from its left end: 0.25 of the range 0 to 4 is 1.
    ui.In().PointerDown(1, r.min + glm::vec2(r.size.x * 0.25f, r.size.y * 0.5f));
    ui.Frame();
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    // The finger is now 50 outside the slider but still drives it, because the drag began on it.
    // The value stops at the minimum, 0.
    ui.In().PointerMove(1, r.min + glm::vec2(-50, 0));  // dragged past the left end
    ui.Frame();
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
    EXPECT_FLOAT_EQ(ui.Get<engine::RectTransform>("Handle").anchorMin.x, 0.0f);
    EXPECT_EQ(ui.Receiver().values.back(), 0.0f);
}

// The binding is pasted into the scene as JSON. The message is only a part of the expected fault
// text, so the wording around it may change.
struct BadBinding {
    const char* what;
    const char* binding;
    const char* message;
};

TEST(UiBinding, BadBindingsAreFaultsNamingFileObjectAndField) {
    // Each case departs in one point from the good binding of Receiver, Recorder and Hit, so the
    // fault can only come from that point.
    const BadBinding cases[] = {
        {"unknown operation", R"({"target": "Receiver", "component": "Recorder", "operation": "Hti"})",
         "Recorder has no operation 'Hti'"},
        {"unknown component", R"({"target": "Receiver", "component": "Recordr", "operation": "Hit"})",
         "no component type 'Recordr'"},
        {"component not on target", R"({"target": "Canvas", "component": "Recorder", "operation": "Hit"})",
         "'Canvas' has no Recorder"},
        {"missing target", R"({"target": "Nobody", "component": "Recorder", "operation": "Hit"})", "no object 'Nobody'"},
        {"missing key", R"({"target": "Receiver", "operation": "Hit"})", "component: expected a string"},
        {"misspelt key", R"({"target": "Receiver", "component": "Recorder", "operation": "Hit", "ar": 1})",
         "unknown binding key 'ar'"},
        {"bad argument", R"({"target": "Receiver", "component": "Recorder", "operation": "Hit", "arg": [1]})",
         "arg: expected"},
    };
    for (const BadBinding& c : cases) {
        // Every case gets a world of its own, so the faults of one cannot satisfy the checks of
        // the next.
        test::TestWorld w({{"Main", R"({"objects": [{"name": "Receiver", "components": [{"type": "Recorder"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "Button", "onClick": )" +
                                        std::string(c.binding) + "}]}]}]}"}},
                          {}, uitest::RegisterRecorder);
        w.Start();
        // All fault texts are joined, so the checks below hold however many faults a binding
        // causes. The joined text is also printed when one fails.
        std::string faults;
        for (const auto& e : w.Events())
            if (e["kind"] == "fault") faults += e["text"].get<std::string>() + "\n";
        EXPECT_NE(faults.find("scenes/Main.json"), std::string::npos) << c.what << ":\n" << faults;
        EXPECT_NE(faults.find("Canvas/Play"), std::string::npos) << c.what << ":\n" << faults;
        EXPECT_NE(faults.find("onClick"), std::string::npos) << c.what << ":\n" << faults;
        EXPECT_NE(faults.find(c.message), std::string::npos) << c.what << ":\n" << faults;
        // Whatever was loaded keeps running; a press does not crash.
        w.E().GetInput().PressButton("Play");
        w.Frames(1);
    }
}

TEST(UiBinding, TargetGoneAtPressTimeIsAFault) {
    UiWorld ui(Menu());
    // The binding was good when the scene loaded, and the target goes only afterwards. The fault
    // must therefore come from looking the target up at the press.
    ui.E().Remove(&ui.Obj("Receiver"));
    ui.Frame();
    ui.In().PressButton("Play");
    ui.Frame();
    EXPECT_EQ(ui.W().Count("fault"), 1u);
    // The press itself is still recorded, although the operation it was bound to could not be
    // called.
    EXPECT_EQ(ui.W().Count("button_pressed"), 1u);
}

}  // namespace
