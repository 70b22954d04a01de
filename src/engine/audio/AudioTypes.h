#pragma once

namespace engine {
class Engine;
class Registry;

// Registers AudioSource.
void RegisterAudioTypes(Registry& registry);
// Adds the AudioSystem: the null backend when headless or when no sound
// device opens (said once in the log), else the OpenAL device.
void AddAudioSystem(Engine& engine, bool headless);
}  // namespace engine
