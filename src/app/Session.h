#pragma once
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenario.h"

// One run of the game as the command line sets it up: the engine with every
// type registered, the seed, the trace, the scenario, and the launch scene
// requested. The headless runner and the window front-end both drive it.
class Session {
public:
    explicit Session(const CommandLine& options);
    bool Ok() const { return ok_; }
    engine::Engine& GetEngine() { return *engine_; }
    bool HasScenario() const { return player_.has_value(); }
    // Feeds the scenario, then steps one frame.
    void Frame();
    // The scenario ended or quit, or the game asked to quit.
    bool Finished() const;
    // Seconds of frames stepped: what --until, --at and scenario steps count, paused or not.
    double RunSeconds() const;
    // Ends the run: false, with a message on stderr, when the trace could not be written out.
    bool End();

private:
    // content/settings.json and the command line's overrides; false after printing the error.
    bool LoadSettings(const CommandLine& options);
    engine::Registry registry_;
    std::unique_ptr<engine::Engine> engine_;
    std::optional<engine::ScenarioPlayer> player_;
    std::string tracePath_;
    bool ok_ = false;
};
