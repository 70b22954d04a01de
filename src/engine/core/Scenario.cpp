/*
 * Turns scenario text into steps and plays them into the engine's input. Load reads the text and
 * hands it to Parse, which gives either a whole list of steps or one error. ScenarioPlayer then
 * walks that list on its own clock: BeforeFrame first continues or ends a held joystick or look
 * step, then begins further steps until one has to wait, and last advances the clock. Aim and
 * moveto bypass the input and act on the player directly.
 */
#include "engine/core/Scenario.h"

#include <cmath>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/InputRoles.h"
#include "engine/core/JsonText.h"
#include "engine/core/Pawn.h"

namespace engine {

namespace {

// A scenario is typed by hand; anything larger is not one.
constexpr size_t kMaxScenarioBytes = 1u << 20;
// Pixels a look step drags per frame; a whole screen is far less.
constexpr double kMaxLookPixels = 10000.0;

// Succeeds only if exactly count numbers fill the rest of the line: "wait 2 x" fails on the
// leftover x. A count of 0 just checks that nothing follows.
bool ReadNumbers(std::istringstream& in, double* out, int count) {
    for (int i = 0; i < count; ++i)
        if (!(in >> out[i])) return false;
    std::string rest;
    return !(in >> rest);
}

}  // namespace

std::optional<Scenario> Scenario::Parse(const std::string& text, const std::string& file, const InputRoles& roles,
                                        std::string& error) {
    Scenario scenario;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string verb;
        // Blank and comment-only lines add no step but are counted, so errors name the line as an
        // editor shows it.
        if (!(in >> verb)) continue;
        auto fail = [&](const std::string& what) {
            error = file + ":" + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        ScenarioStep step;
        step.line = number;
        double n[3] = {0, 0, 0};
        if (verb == "wait") {
            step.kind = ScenarioStep::Kind::Wait;
            if (!ReadNumbers(in, n, 1) || n[0] < 0) return fail("'wait' takes one number of seconds >= 0");
            step.seconds = n[0];
        } else if (verb == "press" || verb == "aim" || verb == "moveto") {
            step.kind = verb == "press" ? ScenarioStep::Kind::Press
                      : verb == "aim"   ? ScenarioStep::Kind::Aim
                                        : ScenarioStep::Kind::MoveTo;
            // The name is the rest of the line, so it may contain spaces; trailing blanks,
            // including a carriage return, are trimmed.
            std::getline(in >> std::ws, step.name);
            while (!step.name.empty() && std::isspace(uint8_t(step.name.back()))) step.name.pop_back();
            if (step.name.empty()) return fail("'" + verb + "' needs an object name");
        } else if (roles.Find(verb)) {
            // Gives the same step as "press" with the role's name. The order of the tests matters:
            // wait, press, aim and moveto win over a role of that name, while a role named
            // joystick, look or quit is matched before that verb.
            step.kind = ScenarioStep::Kind::Press;
            step.name = verb;
            if (!ReadNumbers(in, n, 0)) return fail("'" + verb + "' takes no arguments");
        } else if (verb == "joystick" || verb == "look") {
            step.kind = verb == "joystick" ? ScenarioStep::Kind::Joystick : ScenarioStep::Kind::Look;
            if (!ReadNumbers(in, n, 3) || n[2] < 0) return fail("'" + verb + "' takes X Y SECONDS");
            // So "joystick 1.5 0 2" is refused, while "look 1.5 0 2" passes.
            double reach = verb == "joystick" ? 1.0 : kMaxLookPixels;
            if (std::abs(n[0]) > reach || std::abs(n[1]) > reach)
                return fail("'" + verb + "' X and Y are within " + (verb == "joystick" ? "1" : "10000") + " either way");
            step.vector = {float(n[0]), float(n[1])};
            step.seconds = n[2];
        } else if (verb == "quit") {
            step.kind = ScenarioStep::Kind::Quit;
            if (!ReadNumbers(in, n, 0)) return fail("'quit' takes no arguments");
        } else {
            return fail("unknown step '" + verb + "'");
        }
        scenario.steps.push_back(step);
    }
    return scenario;
}

std::optional<Scenario> Scenario::Load(const std::string& path, const InputRoles& roles, std::string& error) {
    std::string what;
    auto text = ReadTextFile(path, kMaxScenarioBytes, what);
    if (!text) {
        error = path + ": cannot read the scenario: " + what;
        return std::nullopt;
    }
    return Parse(*text, path, roles, error);
}

void ApplyTestMove(Engine& engine, const ScenarioStep& step) {
    GameObject* target = engine.FindByName(step.name);
    GameObject* player = engine.FindWithTag("Player");
    if (!target || !player) {
        engine.Fault("scenario line " + std::to_string(step.line) + ": no active object named \"" + step.name +
                     "\" or tagged \"Player\"");
        return;
    }
    // The first Pawn among the components makes the move; a player without one has its transform
    // set directly.
    Pawn* pawn = nullptr;
    for (const auto& c : player->Components())
        if ((pawn = dynamic_cast<Pawn*>(c.get()))) break;
    glm::vec3 point = target->transform.Position();
    if (step.kind == ScenarioStep::Kind::Aim) {
        if (pawn) pawn->AimAt(point);
        else player->transform.LookAt(point);
    } else {
        if (pawn) pawn->TeleportTo(point);
        else player->transform.SetPosition(point);
    }
}

// With a step of 0.25 s, "joystick 0 1 0.5" begun at clock 0 sets the axis in that call and the
// one at 0.25; the call at 0.5 centres it and can begin the next step at once.
void ScenarioPlayer::BeforeFrame(Engine& engine) {
    Input& input = engine.GetInput();
    moves_.clear();
    if (holding_) {
        // The small margin keeps rounding in the summed clock from adding a frame.
        if (clock_ + 1e-9 >= resumeAt_) {
            holding_ = false;
            if (held_.kind == ScenarioStep::Kind::Joystick) input.SetMoveAxis({0.0f, 0.0f});
        } else if (held_.kind == ScenarioStep::Kind::Joystick) {
            input.SetMoveAxis(held_.vector);
        } else if (held_.kind == ScenarioStep::Kind::Look) {
            input.AddLook(held_.vector);
        }
    }
    while (!holding_ && !quit_ && next_ < scenario_.steps.size()) {
        // Steps that take no time run together in one frame; a wait or a hold moves resumeAt_
        // ahead and stops the loop here.
        if (clock_ + 1e-9 < resumeAt_) break;
        Begin(engine, scenario_.steps[next_++]);
    }
    clock_ += engine.GetTime().fixedStep;
}

void ScenarioPlayer::Begin(Engine& engine, const ScenarioStep& step) {
    using Kind = ScenarioStep::Kind;
    Input& input = engine.GetInput();
    switch (step.kind) {
        case Kind::Wait: resumeAt_ = clock_ + step.seconds; break;
        case Kind::Press: input.PressButton(step.name); break;
        case Kind::Joystick:
        case Kind::Look:
            held_ = step;
            // A hold of zero seconds is passed over without touching the input.
            holding_ = step.seconds > 0.0;
            resumeAt_ = clock_ + step.seconds;
            // BeforeFrame has already gone past its holding branch, so the first frame's input
            // must be given here.
            if (step.kind == Kind::Joystick && holding_) input.SetMoveAxis(step.vector);
            if (step.kind == Kind::Look && holding_) input.AddLook(step.vector);
            break;
        case Kind::Aim:
        case Kind::MoveTo:
            ApplyTestMove(engine, step);
            moves_.push_back(step);
            break;
        case Kind::Quit: quit_ = true; break;
    }
}

}  // namespace engine
