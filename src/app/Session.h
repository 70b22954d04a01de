#pragma once
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "autoplay/Autoplay.h"
#include "engine/core/Engine.h"
#include "engine/core/InputRecorder.h"
#include "engine/core/InputReplay.h"
#include "engine/core/Scenario.h"

// One run of the game as the command line sets it up: the engine with every
// type registered, the seed, the trace, the scenario or the replay, the
// recording, and the launch scene requested. The headless runner and the
// window front-end both drive it.
class Session {
public:
    explicit Session(const CommandLine& given);
    bool Ok() const { return ok_; }
    engine::Engine& GetEngine() { return *engine_; }
    bool HasScenario() const { return player_.has_value() || bot_.has_value(); }
    // The autoplay bot, when the run has one.
    const autoplay::Autoplay* Bot() const { return bot_ ? &*bot_ : nullptr; }
    // The input comes from a replay file: the window's own is not for the game.
    bool Replaying() const { return replay_.has_value(); }
    // Feeds the scenario, the replay or the bot's input, records the frame's input, then steps one frame.
    void Frame();
    // The scenario ended or quit, the replay's frames ran out, or the game asked to quit.
    bool Finished() const;
    // Seconds of frames stepped: what --until, --at and scenario steps count, paused or not.
    double RunSeconds() const;
    // Ends the run: false, with a message on stderr, when the trace or the recording could not be written out.
    bool End();

private:
    // content/settings.json and the command line's overrides; false after printing the error.
    bool LoadSettings(const CommandLine& options);
    // Reads --replay and takes its seed, level and settings into `options`; false after printing the error.
    bool LoadReplay(CommandLine& options);
    const std::vector<engine::ScenarioStep>& TestMovesThisFrame() const;
    engine::Registry registry_;
    std::unique_ptr<engine::Engine> engine_;
    std::optional<engine::ScenarioPlayer> player_;
    std::optional<engine::InputReplay> replay_;
    std::optional<engine::InputRecorder> recorder_;
    std::optional<autoplay::Autoplay> bot_;
    std::string tracePath_;
    std::string recordPath_;
    bool ok_ = false;
};
