/*
 * Plays one or more whole games with the bot and turns them into an exit code. RunAutoplay picks a
 * seed for each game and hands the options to PlayOne, which runs a session to its end and boils
 * it down to a Result. With several games the results are then summed up as medians and worst
 * cases.
 */
#include "app/AutoplayRunner.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/Session.h"
#include "autoplay/PlaySummary.h"

namespace {

// The most a bot's game may take before it counts as lost.
constexpr double kGameLimit = 3600.0;

struct Result {
    bool ended;
    size_t deaths;
    double gameTime;
};

Result PlayOne(const CommandLine& options) {
    Session session(options);
    if (!session.Ok()) return {false, 0, 0.0};
    engine::Engine& engine = session.GetEngine();
    autoplay::PlaySummary summary(engine, *session.Bot());
    // The small margin in the loop keeps rounding in the summed frame times from adding one frame
    // past the limit.
    double until = options.until.value_or(kGameLimit);
    while (session.RunSeconds() + 1e-9 < until && !session.Finished()) session.Frame();
    std::printf("%s", summary.Text().c_str());
    bool ok = session.End();
    return {ok && summary.Ended() && summary.Faults() == 0, summary.Deaths().size(), engine.GetTime().time};
}

template <class T>
T Median(std::vector<T> values) {
    // Needs at least one value. An even count gives the upper middle one: four values give index
    // 2.
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int RunAutoplay(const CommandLine& options) {
    const int runs = std::max(1, options.autoplayRuns);
    std::vector<size_t> deaths;
    std::vector<double> times;
    int lost = 0;
    CommandLine game = options;
    game.headless = true;
    for (int i = 0; i < runs; ++i) {
        // Seed 7 with three runs plays 7, 8 and 9. A single run without --seed leaves the seed
        // unset.
        if (options.seed || runs > 1) game.seed = options.seed.value_or(1) + uint64_t(i);
        Result r = PlayOne(game);
        lost += !r.ended;
        deaths.push_back(r.deaths);
        times.push_back(r.gameTime);
    }
    if (runs > 1)
        std::printf("spread over %d games: deaths median %zu, worst %zu; game time median %.0f s, worst %.0f s; "
                    "%d did not reach the ending\n",
                    runs, Median(deaths), *std::max_element(deaths.begin(), deaths.end()), Median(times),
                    *std::max_element(times.begin(), times.end()), lost);
    return lost == 0 ? 0 : 1;
}
