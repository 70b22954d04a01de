#pragma once
#include "app/CommandLine.h"

// Plays the game headless from the menu with the monkey's random input for
// --monkey seconds of game time (at most twice as long in frames, for a game
// kept paused), checking the invariants after every frame. A quit
// from the main menu starts a new run (seed + 1) and play goes on. Prints what
// was played; the first broken invariant is printed with its frame and state
// and ends the run with exit code 1.
int RunMonkey(const CommandLine& options);
