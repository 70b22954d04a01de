#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The options of the `mireva` executable.
struct CommandLine {
    // The longest run a time option asks for: a day of frames.
    static constexpr double kMaxSeconds = 86400.0;

    bool headless = false;
    bool checkContent = false;
    bool tracePhysics = false;
    bool help = false;
    bool autoplay = false;
    int autoplayRuns = 0;  // --autoplay-runs N: N seeds, one after another
    std::string contentDir = MIREVA_DEFAULT_CONTENT_DIR;
    std::string scenario;
    std::string level;
    std::string trace;
    std::optional<std::string> log;  // empty: stderr
    std::string timings;
    std::string screenshot;
    std::string map;
    std::string record;  // the replay file to write
    std::string replay;  // the replay file to play
    std::optional<double> screenshotAt;
    std::optional<double> until;
    std::optional<double> monkey;  // seconds of random play (docs/monkey.md)
    std::optional<uint64_t> seed;
    std::vector<std::string> settings;  // "key=value" overrides of content/settings.json
    std::optional<std::pair<int, int>> windowSize;

    // Parses argv; on an unknown option or a bad value returns nothing and sets `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
