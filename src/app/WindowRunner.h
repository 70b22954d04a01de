#pragma once
#include "app/CommandLine.h"

// Runs the game in a window: the fixed 60 Hz simulation over the wall clock,
// a frame drawn after every pass. With --screenshot it steps as fast as it can
// to --at, draws that one frame into a PNG and exits. Returns the exit code.
int RunWindow(const CommandLine& options);
