#pragma once
#include "app/CommandLine.h"

// `--headless --autoplay`: the bot plays a game (or `--autoplay-runs` games, one
// seed after another from --seed) and prints each game's summary, then the
// spread of deaths and game time. Exit 1 when a game did not reach the ending
// or met a content fault.
int RunAutoplay(const CommandLine& options);
