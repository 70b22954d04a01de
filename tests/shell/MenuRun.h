#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Session.h"

namespace gametest {

// The real content, headless, from the launch scene into the main menu: a
// player pressing the menu's buttons at chosen moments, and the trace read back.
class MenuRun {
public:
    // Starts the session and steps it until the main menu has been created.
    explicit MenuRun(const std::vector<std::string>& extraArgs = {});
    engine::Engine& E() { return session_->GetEngine(); }
    // Steps frames until game time `seconds` (measured from the start of the run).
    void Until(double seconds);
    // Presses the button named `name` in the next frame.
    void Press(const std::string& name);
    // Game time of the first menu step `step` (from the menu's creation), or nothing.
    std::optional<double> StepAt(const std::string& step) const;
    size_t Count(const std::string& kind, const nlohmann::json& match = nlohmann::json::object()) const;
    // The first trace event of `kind` matching `match`, or null.
    const nlohmann::json* First(const std::string& kind, const nlohmann::json& match) const;
    // The text of the label object at `name` (an object name of the loaded scenes).
    std::string Label(const std::string& name);
    bool Active(const std::string& name) { return E().FindByName(name) != nullptr; }
    // Faults of the menu, the scene manager, the level start and the section triggers.
    size_t MenuFaults() const;
    double MenuCreated() const;

private:
    std::optional<double> StepAtRaw(const std::string& step) const;
    std::unique_ptr<Session> session_;
};

}  // namespace gametest
