#pragma once
#include "app/CommandLine.h"

// Runs the game with no window and no sound device, as fast as it can, until
// --until, the scenario's end or quit, or the game's own quit. Returns the exit code.
int RunHeadless(const CommandLine& options);

// Lists every content error of the folder; returns 0 when there are none.
int CheckContent(const CommandLine& options);

// Draws the floor plan of the --level scene into the --map file; returns the exit code.
int DrawMap(const CommandLine& options);
