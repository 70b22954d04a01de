#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "app/CommandLine.h"

// What a replay file's header keeps of a run besides its input: the game's
// version, the content (its folder and fingerprint), the seed, and the level
// and settings the command line gave (docs/replay.md).
nlohmann::json MakeReplayHeader(const CommandLine& options, uint64_t seed);

// Checks the header of the replay `file` against this game and the content
// folder of `options`, then puts the recorded seed, level and settings into
// `options`; false, with `error`, for a replay this game cannot play.
bool ApplyReplayHeader(const nlohmann::json& header, const std::string& file, CommandLine& options, std::string& error);
