#pragma once
#include <functional>
#include <vector>

#include "engine/audio/AudioSource.h"

namespace mireva {

// The audio sources of one object, in their order on it (children not included).
std::vector<engine::AudioSource*> FuentesAudio(const engine::GameObject& object);

// The volume ramps of a song, a background channel or the effects, each started
// as a routine of the component that owns the source. The rise: frame time / 0.01
// a frame (complete within a frame or two) while the volume is below `hasta`, then
// `despues` (which sets the final volume and plays). The fade-out: 0.5 per second,
// a step a frame, until the source is all but silent, then silence, Stop and
// `despues` (if given).
engine::Routine Subir(engine::AudioSource& source, float hasta, std::function<void()> despues);
engine::Routine Apagar(engine::AudioSource& source, std::function<void()> despues = {});

}  // namespace mireva
