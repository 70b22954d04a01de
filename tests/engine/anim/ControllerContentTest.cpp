// The game's controllers in content/animations: each declares the parameters
// the game sets, binds to the parts it names, and the game's parameter
// changes reach the intended states.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/anim/Animator.h"
#include "support/TestWorld.h"

namespace {

using Step = std::pair<std::vector<std::pair<std::string, bool>>, std::string>;  // parameter values -> state

// One row is one test in a world of its own. Its steps run in order on the same animator and
// nothing is reset between them, so a step must itself lower each parameter it wants off.
struct ControllerRun {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* what;
    const char* controller;
    std::vector<std::string> parameters;
    std::vector<std::string> parts;  // children the figure must have
    std::string defaultState;
    std::vector<Step> steps;
};

// Must stay above kRuns: the rows copy these vectors while the file's globals are built, which
// happens in order of definition. Each door row checks the whole list, even the names its own
// steps never set.
const std::vector<std::string> kDoorParameters = {"Abrir", "Abrir2", "Abrir4", "Abrir5", "Cerrar", "Cerrar4", "Cerrar5"};
const std::vector<std::string> kGhostParts = {"Body", "Head", "ArmL", "ArmR", "Hair"};

// Rows that share a controller take different ways through it. In door_zone4, Abrir4 opens the
// door, Cerrar4 with Abrir4 lowered closes it, and raising Abrir4 again must open it although
// Cerrar4 is still true.
const ControllerRun kRuns[] = {
    {"door_key", "door", kDoorParameters, {}, "Shut", {{{{"Abrir", true}}, "Open"}, {{{"Cerrar", true}}, "Closing"}}},
    {"door_story", "door", kDoorParameters, {}, "Shut", {{{{"Abrir2", true}}, "Open"}}},
    {"door_zone4", "door", kDoorParameters, {}, "Shut",
     {{{{"Abrir4", true}}, "Open"}, {{{"Cerrar4", true}, {"Abrir4", false}}, "Closing"}, {{{"Abrir4", true}}, "Open"}}},
    {"door_zone5", "door", kDoorParameters, {}, "Shut",
     {{{{"Abrir5", true}}, "Open"}, {{{"Cerrar5", true}, {"Abrir5", false}}, "Closing"}}},
    {"drawer", "drawer", {"Abrir", "Cerrar"}, {}, "Shut", {{{{"Abrir", true}}, "Open"}, {{{"Cerrar", true}}, "Closing"}}},
    {"light_switch", "light_switch", {"Switch"}, {}, "Off", {{{{"Switch", true}}, "On"}}},
    {"red_button", "red_button", {"Boton"}, {}, "Up", {{{{"Boton", true}}, "Pressed"}}},
    {"arcade_1", "arcade", {"Arcade", "Arcade2"}, {"Cabina"}, "Still", {{{{"Arcade", true}}, "Rocking"}, {{{"Arcade2", true}}, "Lurch"}}},
    {"arcade_2", "arcade", {"Arcade", "Arcade2"}, {"Cabina"}, "Still", {{{{"Arcade2", true}}, "Lurch"}}},
    {"heart", "heart", {"Corazon"}, {}, "Still", {{{{"Corazon", true}}, "Beating"}}},
    {"cam_holder", "cam_holder", {"idle", "Js"}, {}, "idle",
     {{{{"idle", false}, {"Js", true}}, "Js"}, {{{"idle", true}, {"Js", false}}, "idle"}}},
    {"ghost", "ghost", {"idle", "caminando", "corriendo", "ataque", "mareado"}, kGhostParts, "Idle",
     {{{{"idle", true}}, "Idle"},
      {{{"idle", false}, {"caminando", true}}, "Walk"},
      {{{"caminando", false}, {"corriendo", true}}, "Run"},
      {{{"corriendo", false}, {"ataque", true}}, "Attack"},
      {{{"ataque", false}, {"mareado", true}}, "Dizzy"},
      {{{"mareado", false}, {"idle", true}}, "Idle"}}},
    {"apparition_ghost", "apparition", {"idle", "Idle"}, {}, "Still", {{{{"idle", true}}, "Floating"}}},
    {"apparition_child", "apparition", {"idle", "Idle"}, {}, "Still", {{{{"Idle", true}}, "Floating"}}},
};

class ShippedControllers : public ::testing::TestWithParam<ControllerRun> {};

TEST_P(ShippedControllers, TakeTheGameParametersToTheirStates) {
    const ControllerRun& run = GetParam();
    // An explicit array, so that a row without parts writes "children" as [] and not as null.
    nlohmann::json parts = nlohmann::json::array();
    for (const std::string& part : run.parts) parts.push_back({{"name", part}, {"position", {0, 1, 0}}});
    nlohmann::json scene = {{"objects", {{{"name", "Prop"}, {"rotation", {0, 30, 0}}, {"children", parts},
                                          {"components", {{{"type", "Animator"}, {"controller", run.controller}}}}}}}};
    test::TestWorld w({{"Main", scene.dump()}}, {});
    // The world comes first because it supplies the directory, and the copy precedes Start so that
    // the controllers are there when the scene's Animator needs them. A failed copy throws, which
    // fails the test.
    std::filesystem::copy(std::string(MIREVA_DEFAULT_CONTENT_DIR) + "/animations", w.Dir() / "animations");
    w.Start();
    auto* animator = w.Find("Prop")->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->StateName(), run.defaultState);

    // Read before the first SetBool, so each parameter must start out false.
    for (const std::string& p : run.parameters) EXPECT_FALSE(animator->GetBool(p)) << p;
    for (const auto& [values, state] : run.steps) {
        // The values of a step are all set before a frame passes, so a swap such as idle off and
        // caminando on is seen as one change.
        for (const auto& [name, value] : values) animator->SetBool(name, value);
        w.Frames(1);
        EXPECT_EQ(animator->StateName(), state);
        // With no further change for 2.5 seconds the state must hold, which catches one that is
        // reached and then left by itself.
        w.Seconds(2.5);
        EXPECT_EQ(animator->StateName(), state) << "settles in its state";
    }
    EXPECT_EQ(w.Count("fault"), 0u) << "parameter names and parts as the game and figures have them";
    for (engine::GameObject* o : w.E().AllObjects()) {
        const auto& t = o->transform;
        // One sum tests five numbers at once: a NaN or an infinity in one of them leaves the total
        // NaN or infinite.
        EXPECT_TRUE(std::isfinite(t.localPosition.x + t.localPosition.y + t.localPosition.z + t.localRotation.w +
                                  t.localScale.x))
            << o->Name();
    }
}

// Names each test after its row, for example
// Game/ShippedControllers.TakeTheGameParametersToTheirStates/door_key.
INSTANTIATE_TEST_SUITE_P(Game, ShippedControllers, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
