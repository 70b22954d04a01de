/*
 * Builds an engine from the command line and drives it one fixed step at a time. The constructor
 * works through the options in order and returns early after printing an error, which leaves the
 * session not ok; the engine may then not exist, so callers must ask Ok() before anything else.
 * Each frame, the replay, scenario or bot supplies input, the recorder captures it, and the engine
 * steps. End() has to be called to learn whether the trace and the recording were written out.
 */
#include "app/Session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "GameTypes.h"
#include "app/ReplayHeader.h"
#include "engine/EngineTypes.h"

Session::Session(const CommandLine& given) {
    CommandLine options = given;
    // Comes first because it replaces the seed, level and settings that the steps below read.
    if (!options.replay.empty() && !LoadReplay(options)) return;
    RegisterAllTypes(registry_);
    engine_ = std::make_unique<engine::Engine>(registry_, options.contentDir);
    engine::AddEngineSystems(*engine_, options.headless);
    // Without a given seed the clock supplies one. The same value goes to the game, the bot, the
    // recording's header and the trace, so the run can be repeated from it.
    uint64_t seed = options.seed.value_or(
        uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
    engine_->GetRandom().Seed(seed);
    engine_->GetTrace().SetPhysicsDetail(options.tracePhysics);
    if (!options.trace.empty() && !engine_->GetTrace().OpenFile(options.trace)) {
        std::fprintf(stderr, "cannot write the trace file %s\n", options.trace.c_str());
        return;
    }
    tracePath_ = options.trace;
    // An empty log option means stderr, a non-empty one names a file, and an absent one sets up
    // neither.
    if (options.log && options.log->empty()) engine_->LogToStderr();
    if (options.log && !options.log->empty() && !engine_->LogToFile(*options.log)) {
        std::fprintf(stderr, "cannot write the log file %s\n", options.log->c_str());
        return;
    }
    if (!options.timings.empty() && !engine_->GetTrace().OpenTimingsFile(options.timings)) {
        std::fprintf(stderr, "cannot write the timings file %s\n", options.timings.c_str());
        return;
    }
    if (!options.scenario.empty()) {
        std::string error;
        auto scenario = engine::Scenario::Load(options.scenario, registry_.Roles(), error);
        if (!scenario) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return;
        }
        player_.emplace(std::move(*scenario));
    }
    if (options.autoplay) bot_.emplace(seed);
    if (!LoadSettings(options)) return;
    if (engine_->GetContent().BuildList().empty()) {
        std::fprintf(stderr, "%s/build.json: missing, unreadable or without scenes\n", options.contentDir.c_str());
        return;
    }
    if (!options.level.empty()) {
        const auto& build = engine_->GetContent().BuildList();
        if (std::find(build.begin(), build.end(), options.level) == build.end()) {
            std::fprintf(stderr, "--level %s: no such scene in %s/build.json\n", options.level.c_str(),
                         options.contentDir.c_str());
            return;
        }
        if (options.level == build.front()) {
            std::fprintf(stderr, "--level %s: that is the launch scene, which loads the levels\n", options.level.c_str());
            return;
        }
        engine_->Scenes().SetRequestedLevel(options.level);
    }
    // Opened after the settings and level checks, so a command line refused there never touches
    // the recording file. The header takes the seed in use, not the optional one given.
    if (!options.record.empty()) {
        std::string error;
        if (!recorder_.emplace().Open(options.record, MakeReplayHeader(options, seed), error)) {
            std::fprintf(stderr, "mireva: %s\n", error.c_str());
            return;
        }
        recordPath_ = options.record;
    }
    engine_->GetTrace().Emit("run_started", {{"seed", seed}});
    // Index 0 is the launch scene. Only a constructor that gets this far sets `ok_`.
    engine_->Scenes().LoadSingle(0);
    ok_ = true;
}

bool Session::LoadSettings(const CommandLine& options) {
    std::string error;
    std::string file = options.contentDir + "/settings.json";
    bool ok = engine_->GetSettings().Load(file, file, error);
    // Overrides follow the file so that the command line wins; the first bad one ends the loop and
    // its message is printed.
    for (size_t i = 0; ok && i < options.settings.size(); ++i) ok = engine_->GetSettings().Override(options.settings[i], error);
    if (!ok) std::fprintf(stderr, "mireva: %s\n", error.c_str());
    return ok;
}

bool Session::LoadReplay(CommandLine& options) {
    std::string error;
    replay_ = engine::InputReplay::Load(options.replay, error);
    if (!replay_ || !ApplyReplayHeader(replay_->Header(), options.replay, options, error)) {
        std::fprintf(stderr, "mireva: %s\n", error.c_str());
        return false;
    }
    return true;
}

const std::vector<engine::ScenarioStep>& Session::TestMovesThisFrame() const {
    static const std::vector<engine::ScenarioStep> kNone;
    // A replay's moves win over a scenario's when both are there.
    return replay_ ? replay_->TestMovesThisFrame() : player_ ? player_->TestMovesThisFrame() : kNone;
}

void Session::Frame() {
    if (replay_) replay_->BeforeFrame(*engine_);
    if (player_) player_->BeforeFrame(*engine_);
    if (bot_) bot_->BeforeFrame(*engine_);
    // The capture has to follow every input source and precede the step, so that the file holds
    // what this frame plays with.
    if (recorder_) recorder_->Capture(engine_->GetInput(), TestMovesThisFrame());
    engine_->Step();
}

bool Session::Finished() const {
    if (engine_->QuitRequested()) return true;
    // One source decides: the replay if there is one, else the bot, else the scenario. Beside a
    // bot, a scenario's end does not finish the run.
    if (replay_) return replay_->Finished();
    if (bot_) return bot_->Finished();
    return player_ && (player_->QuitRequested() || player_->Finished());
}

double Session::RunSeconds() const {
    const engine::Time& time = engine_->GetTime();
    // Counted from frames, not game time, so it goes on while paused: with a step of 0.02, 150
    // frames are 3 s.
    return double(time.frame) * double(time.fixedStep);
}

bool Session::End() {
    bool ok = true;
    // A failed trace does not skip the recording: both are tried and each failure prints its own
    // message.
    if (!engine_->GetTrace().Flush()) {
        std::fprintf(stderr, "mireva: writing the trace file %s failed (disk full?): the trace is incomplete\n",
                     tracePath_.c_str());
        ok = false;
    }
    if (recorder_ && !recorder_->Finish()) {
        std::fprintf(stderr, "mireva: writing the replay file %s failed (disk full?): it cannot be replayed\n",
                     recordPath_.c_str());
        ok = false;
    }
    // With the recorder gone, a second call does not finish the file again.
    recorder_.reset();
    return ok;
}
