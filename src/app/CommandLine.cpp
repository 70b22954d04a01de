/*
 * Turns the program's arguments into a CommandLine, or into an error text when they cannot be
 * used. Parse walks the arguments once, filling in fields, and the small converters accept a value
 * only when its whole text is valid. Conflicts between options are checked after the walk, so they
 * are found in whatever order the options were given. The first problem ends the parse.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace {

// std::stod throws on text without a number and on one out of range, hence the catch. It also
// stops quietly at trailing text, so "5s" is refused by comparing the characters used (1) with the
// length (2). The range test refuses "inf", and "nan" too, because comparisons with it are false.
// Use out only after a true result, as it may be written before a check fails.
bool ToSeconds(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && out >= 0.0 && out <= CommandLine::kMaxSeconds;
    } catch (...) {
        return false;
    }
}

// from_chars takes no leading space or sign for an unsigned type, so "-1", "+1" and empty text
// fail. A number too big for 64 bits sets ec, and "12x" fails because end stops before the x.
bool ToUnsigned(const std::string& text, uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first x: "720x1600" gives 720 and 1600, while "720x16x2" fails on its second part,
// "16x2". The tests run left to right, so w and h are read only once both are set.
bool ToSize(const std::string& text, std::optional<std::pair<int, int>>& out) {
    size_t x = text.find('x');
    uint64_t w, h;
    if (x == std::string::npos || !ToUnsigned(text.substr(0, x), w) || !ToUnsigned(text.substr(x + 1), h)) return false;
    // The upper bound also keeps the casts to int below from losing anything.
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    out = {int(w), int(h)};
    return true;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: mireva [options]\n"
           "  --headless            run without a window or sound device, as fast as possible\n"
           "  --scenario FILE       play a scenario file (see docs/scenario.md)\n"
           "  --autoplay            the bot plays the whole game through the player's inputs and\n"
           "                        prints a summary (docs/autoplay.md)\n"
           "  --autoplay-runs N     the bot plays N games from --seed on (headless) and prints the spread\n"
           "  --trace FILE          write every observable event as JSON Lines\n"
           "  --trace-physics       also trace ray casts, trigger contacts, agent destinations\n"
           "                        and the player's position and view once a second\n"
           "  --log [FILE]          write the game's log markers to stderr, or to FILE\n"
           "                        (they are always in the trace; content faults always go to stderr)\n"
           "  --timings FILE        write wall-clock timings (navigation mesh builds) as JSON Lines;\n"
           "                        they differ between runs, so the trace leaves them out\n"
           "  --until SECONDS       end the run after this many seconds of frames (paused or not)\n"
           "  --seed N              fix the random source\n"
           "  --monkey SECONDS      play SECONDS of game time headless from the menu (or --level)\n"
           "                        with random input, checking the game's invariants every\n"
           "                        frame (see docs/monkey.md)\n"
           "  --record FILE         write the run's input, seed and settings into a replay file\n"
           "  --replay FILE         play a replay file's run again (see docs/replay.md)\n"
           "  --level NAME          open the scene NAME (a test room: Sandbox, Patrol, Arcade) instead of the menu\n"
           "  --content DIR         use another content folder\n"
           "  --set KEY=VALUE       override a setting of the content folder's settings.json\n"
           "                        (e.g. --set pcUrl=https://example.org/pc)\n"
           "  --size WxH            open the window at W by H pixels (e.g. 720x1600, a phone)\n"
           "  --check-content       check every scene and template, list the errors, exit\n"
           "  --map FILE            draw the floor plan of the --level scene as a PNG, then exit\n"
           "  --screenshot FILE     write a PNG of the view at --at SECONDS, then exit\n"
           "  --at SECONDS          when to take the screenshot, in seconds of frames\n"
           "  --help                this text\n";
}

// Later uses of an option replace earlier ones, except --set, which adds to a list. On failure the
// half-filled cl is dropped and only error tells the caller what happened.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as it stands, even one that begins with a dash, and moves i past
        // it so that the loop does not read it as an option. The name a still refers to the option
        // itself, so later error texts name the right one.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") cl.headless = true;
        else if (a == "--check-content") cl.checkContent = true;
        else if (a == "--trace-physics") cl.tracePhysics = true;
        else if (a == "--help" || a == "-h") cl.help = true;
        else if (a == "--autoplay") cl.autoplay = true;
        else if (a == "--autoplay-runs") {
            uint64_t n;
            if (!value(v)) return std::nullopt;
            // The range check comes before the cast to int below. The option turns autoplay on by
            // itself, so --autoplay need not be given too.
            if (!ToUnsigned(v, n) || n < 1 || n > 10000) {
                error = "option --autoplay-runs needs a number of games from 1 to 10000, not '" + v + "'";
                return std::nullopt;
            }
            cl.autoplay = true;
            cl.autoplayRuns = int(n);
        }
        else if (a == "--content") { if (!value(cl.contentDir)) return std::nullopt; }
        else if (a == "--scenario") { if (!value(cl.scenario)) return std::nullopt; }
        else if (a == "--level") { if (!value(cl.level)) return std::nullopt; }
        else if (a == "--trace") { if (!value(cl.trace)) return std::nullopt; }
        else if (a == "--log") {
            // The file name is optional, so the next argument counts as one only if it does not
            // start with a dash. "--log out.txt" stores out.txt, while "--log --headless" stores
            // an empty string and leaves --headless for the next round.
            bool file = i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0;
            cl.log = file ? args[++i] : std::string();
        }
        else if (a == "--timings") { if (!value(cl.timings)) return std::nullopt; }
        else if (a == "--screenshot") { if (!value(cl.screenshot)) return std::nullopt; }
        else if (a == "--map") { if (!value(cl.map)) return std::nullopt; }
        else if (a == "--record") { if (!value(cl.record)) return std::nullopt; }
        else if (a == "--replay") { if (!value(cl.replay)) return std::nullopt; }
        else if (a == "--set") {
            if (!value(v)) return std::nullopt;
            // Kept as raw text in the order given; the KEY=VALUE form is not checked here.
            cl.settings.push_back(v);
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!ToSize(v, cl.windowSize)) {
                error = "option --size needs WIDTHxHEIGHT in pixels (at least 64x64), not '" + v + "'";
                return std::nullopt;
            }
        }
        else if (a == "--until" || a == "--at" || a == "--monkey") {
            // The three time options share one range check, and the option's name then picks the
            // field that receives the number.
            if (!value(v)) return std::nullopt;
            double d;
            if (!ToSeconds(v, d)) {
                error = "option " + a + " needs a number of seconds from 0 to 86400, not '" + v + "'";
                return std::nullopt;
            }
            (a == "--until" ? cl.until : a == "--at" ? cl.screenshotAt : cl.monkey) = d;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            uint64_t n;
            if (!ToUnsigned(v, n)) {
                error = "option --seed needs a whole number >= 0, not '" + v + "'";
                return std::nullopt;
            }
            // The field is optional, so seed 0 is a fixed seed and differs from no seed at all.
            cl.seed = n;
        } else {
            // Bare words end up here too, as does the joined form "--seed=3": values must be
            // separate arguments.
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Only this direction is required: --at without --screenshot is accepted.
    if (!cl.screenshot.empty() && !cl.screenshotAt) {
        error = "--screenshot needs --at SECONDS";
        return std::nullopt;
    }
    // cl.monkey is tested for being given, not for its value, so --monkey 0 conflicts as well. The
    // same holds for the checks below.
    if (cl.autoplay && (!cl.scenario.empty() || !cl.replay.empty() || cl.monkey)) {
        error = "--autoplay plays on its own: it goes with neither --scenario, --replay nor --monkey";
        return std::nullopt;
    }
    if (cl.monkey && (!cl.scenario.empty() || !cl.screenshot.empty())) {
        error = "--monkey plays on its own: it goes with neither --scenario nor --screenshot";
        return std::nullopt;
    }
    if (!cl.map.empty() && cl.level.empty()) {
        error = "--map needs --level NAME";
        return std::nullopt;
    }
    // The file settles these values, so a second source would make the run differ from the
    // recorded one. Here too --seed 0 counts as given.
    if (!cl.replay.empty() && (cl.seed || !cl.level.empty() || !cl.settings.empty() || !cl.scenario.empty() || cl.monkey)) {
        error = "--replay takes the seed, level and settings from its file and plays its input: "
                "leave out --seed, --level, --set, --scenario and --monkey";
        return std::nullopt;
    }
    // Equal times are allowed: --at 10 with --until 10 passes.
    if (cl.screenshotAt && cl.until && *cl.screenshotAt > *cl.until) {
        error = "--at comes after --until: the run would end before the screenshot";
        return std::nullopt;
    }
    return cl;
}
