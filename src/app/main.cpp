/*
 * Turns the command line into one run mode and returns that mode's exit code. The tests run in a
 * fixed order, the first match wins, and the window is the fallback.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/AutoplayRunner.h"
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/MonkeyRunner.h"
#include "app/WindowRunner.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "mireva: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s", CommandLine::Usage());
        return 0;
    }
    if (options->checkContent) return CheckContent(*options);
    if (!options->map.empty()) return DrawMap(*options);
    // Autoplay with neither headless nor a run count passes this test and ends in the window,
    // unless monkey is set too.
    if (options->autoplay && (options->headless || options->autoplayRuns > 0)) return RunAutoplay(*options);
    if (options->monkey) return RunMonkey(*options);
    // A screenshot needs a drawn frame, so headless with a screenshot path goes on to RunWindow.
    if (options->headless && options->screenshot.empty()) return RunHeadless(*options);
    return RunWindow(*options);
}
