#pragma once
#include <functional>
#include <vector>

#include "engine/audio/AudioSource.h"

namespace mireva {

// The audio sources of one object, in their order on it (children not included).
std::vector<engine::AudioSource*> FuentesAudio(const engine::GameObject& object);

// Volume ramps of the music and effects: a rise of frame time / 0.01 per frame
// (complete within a frame or two) and a fall of 0.5 per second.
void SubirPaso(engine::AudioSource& source, float deltaTime);
void BajarPaso(engine::AudioSource& source, float deltaTime);

// The fade-out of a song, a background channel or the effects: one fall step a
// frame until the source is all but silent, then silence, Stop and `despues`
// (if given). Started as a routine of the component that owns the source.
engine::Routine Apagar(engine::AudioSource& source, std::function<void()> despues = {});

}  // namespace mireva
