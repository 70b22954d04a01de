/*
 * Plays one session after another with random input until a budget of game time is used up, and
 * checks the invariants after each frame. A Tally holds the totals of the finished runs, and the
 * running session's own clocks are added to it whenever the budget or a report needs the sum. The
 * monkey and the checker live through all the runs, while engine and session are made anew for
 * each. A broken invariant or a failed ending stops everything with 1, a session that does not
 * start with 2.
 */
#include "app/MonkeyRunner.h"

#include <chrono>
#include <cstdio>

#include "app/Session.h"
#include "monkey/InvariantChecker.h"
#include "monkey/MemoryMeter.h"
#include "monkey/Monkey.h"

namespace {

// A progress line every this many seconds of game time.
constexpr double kReportEvery = 600.0;
// Game time stands still while the pause menu is open: a run ends after at most
// this many times its seconds in frames, whatever the game time.
constexpr double kMostFramesPerGameSecond = 2.0;

// The monkey's own random stream, apart from the game's: splitmix64 of the seed.
uint64_t MonkeySeed(uint64_t seed) {
    // The added constant matters for seed 0: shifts, xors and multiplications alone would leave it
    // at 0.
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct Tally {
    double seconds = 0.0;      // seconds of frames, paused or not
    double gameSeconds = 0.0;  // game time, which stands still while paused
    uint64_t frames = 0;
    uint64_t runs = 0;
    size_t deaths = 0;

    // Call it once per run, while its engine still exists: time, frames and trace counts belong to
    // that one session.
    void Add(engine::Engine& engine, const Session& session) {
        seconds += session.RunSeconds();
        gameSeconds += engine.GetTime().time;
        frames += engine.GetTime().frame;
        deaths += engine.GetTrace().Count("kill");
        ++runs;
    }
    void Print(const char* what, const InvariantChecker& checker, double wall) const {
        std::printf("monkey %s: %.0f s of game time played (%.0f s of frames, %llu frames) in %.0f s; %llu run(s), "
                    "%llu restart(s), %llu level start(s), %zu death(s); %llu invariant checks; heap %.1f MiB, peak resident %zu KiB\n",
                    what, gameSeconds, seconds, static_cast<unsigned long long>(frames), wall,
                    static_cast<unsigned long long>(runs), static_cast<unsigned long long>(checker.Restarts()),
                    static_cast<unsigned long long>(checker.LevelStarts()), deaths,
                    static_cast<unsigned long long>(checker.Checks()),
                    double(MemoryMeter::LiveHeapBytes()) / (1024.0 * 1024.0), MemoryMeter::PeakResidentKiB());
        std::fflush(stdout);
    }
};

}  // namespace

int RunMonkey(const CommandLine& options) {
    uint64_t seed = options.seed.value_or(uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
    Monkey monkey(MonkeySeed(seed));
    InvariantChecker checker;
    Tally done;
    auto started = std::chrono::steady_clock::now();
    auto wall = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
    double nextReport = kReportEvery;
    std::printf("monkey: %.0f s of game time from seed %llu\n", *options.monkey, static_cast<unsigned long long>(seed));
    const double budget = *options.monkey;
    // With a budget of 1200, play stops at 1200 s of game time or 2400 s of frames, whichever
    // comes first.
    auto playing = [&](const Session& session, engine::Engine& engine) {
        return done.gameSeconds + engine.GetTime().time + 1e-9 < budget &&
               done.seconds + session.RunSeconds() + 1e-9 < budget * kMostFramesPerGameSecond;
    };
    bool more = true;
    while (more) {
        CommandLine run = options;
        run.headless = true;
        // The count of finished runs is the offset: from seed 7, the third run plays with seed 9.
        // The failure message prints this seed, not the first one.
        run.seed = seed + done.runs;
        Session session(run);
        if (!session.Ok()) return 2;
        engine::Engine& engine = session.GetEngine();
        monkey.Reset();
        while (playing(session, engine) && !session.Finished()) {
            monkey.BeforeFrame(engine);
            session.Frame();
            if (auto broken = checker.AfterFrame(engine)) {
                std::printf("monkey: run %llu (seed %llu): %s\n", static_cast<unsigned long long>(done.runs),
                            static_cast<unsigned long long>(*run.seed), broken->ToString().c_str());
                session.End();
                return 1;
            }
            // One line after the very first frame gives heap and resident figures to compare the
            // later lines with.
            if (done.runs == 0 && engine.GetTime().frame == 1) done.Print("at the start", checker, wall());
            if (done.gameSeconds + engine.GetTime().time >= nextReport) {
                // The report adds the current run to a copy; adding it to `done` would count the
                // run again at its end.
                Tally now = done;
                now.Add(engine, session);
                now.Print("so far", checker, wall());
                nextReport += kReportEvery;
            }
        }
        // Asked before the run is added, or its seconds would count twice: with a budget of 1000,
        // a run that quit at 600 would seem to have used 1200. True here means that the session
        // finished by itself with budget left, so another one starts.
        more = playing(session, engine);
        done.Add(engine, session);
        if (!session.End()) return 1;
    }
    done.Print("done", checker, wall());
    return 0;
}
