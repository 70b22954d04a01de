#pragma once
#include <string>
#include <vector>

#include "Dsp.h"

namespace soundgen {

// One file the generator writes: content/sounds/<name>.wav (effects, mono)
// or .ogg (songs and ambience, stereo loops).
struct SoundRecipe {
    std::string name;
    double seconds;  // the length of the file
    bool loop;       // a stereo Ogg loop; otherwise a mono WAV one-shot
    void (*render)(Signal&, Rng&);

    std::string FileName() const { return name + (loop ? ".ogg" : ".wav"); }
};

// Every sound of the game, in a fixed order.
const std::vector<SoundRecipe>& Catalog();

// Renders one sound, finished: normalised, faded or folded into a loop.
Signal Render(const SoundRecipe& recipe, uint64_t seed);

}  // namespace soundgen
