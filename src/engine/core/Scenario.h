#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class InputRoles;

// A scenario: timed steps that play the game the way a player would.
// One step per line, '#' starts a comment:
//   wait S               let S seconds pass
//   press NAME           press the button on the object NAME (or with the input role NAME)
//   ROLE                 press the button of an input role the game registered
//   joystick X Y S       hold the joystick at (X, Y) for S seconds
//   look DX DY S         drag the look field DX, DY pixels every frame for S seconds
//   aim NAME             turn the view towards the object NAME
//   moveto NAME          put the player at the object NAME
//   quit                 end the run
// Seconds are real seconds of the run (frames x step): a paused game still
// lets the scenario go on.
struct ScenarioStep {
    enum class Kind { Wait, Press, Joystick, Look, Aim, MoveTo, Quit };
    Kind kind = Kind::Wait;
    std::string name;
    glm::vec2 vector{0.0f};
    double seconds = 0.0;
    int line = 0;
};

struct Scenario {
    std::vector<ScenarioStep> steps;
    // Parses the text; on a malformed line returns nothing and sets `error`
    // to "<file>:<line>: <what>". `roles` are the steps that press a role.
    static std::optional<Scenario> Parse(const std::string& text, const std::string& file, const InputRoles& roles,
                                         std::string& error);
    static std::optional<Scenario> Load(const std::string& path, const InputRoles& roles, std::string& error);
};

// Carries out a test move (`aim` or `moveto`) on the player; a fault when the
// object or the player is missing.
void ApplyTestMove(Engine& engine, const ScenarioStep& step);

// Feeds a scenario into the engine's input, one frame at a time.
class ScenarioPlayer {
public:
    explicit ScenarioPlayer(Scenario scenario) : scenario_(std::move(scenario)) {}
    // Call before each Engine::Step.
    void BeforeFrame(Engine& engine);
    bool QuitRequested() const { return quit_; }
    // The test moves the last BeforeFrame made, in order: they are no input, so a recording keeps them apart.
    const std::vector<ScenarioStep>& TestMovesThisFrame() const { return moves_; }
    // Every step has run and the last one's time has passed.
    bool Finished() const { return next_ >= scenario_.steps.size() && !holding_ && clock_ + 1e-9 >= resumeAt_; }

private:
    void Begin(Engine& engine, const ScenarioStep& step);

    Scenario scenario_;
    size_t next_ = 0;
    double clock_ = 0.0;    // real seconds played
    double resumeAt_ = 0.0; // when the current blocking step ends
    bool holding_ = false;
    ScenarioStep held_;
    std::vector<ScenarioStep> moves_;
    bool quit_ = false;
};

}  // namespace engine
