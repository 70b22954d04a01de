/*
 * Binds audio to the engine: one function exposes the source's fields and operations to the
 * registry by name, the other picks a backend and adds the system that owns it.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Engine.h"

namespace engine {

void RegisterAudioTypes(Registry& registry) {
    registry.Add<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatial", &AudioSource::spatial)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop)
        .Op("Pause", &AudioSource::Pause)
        .Op("UnPause", &AudioSource::UnPause);
}

void AddAudioSystem(Engine& engine, bool headless) {
    std::unique_ptr<AudioBackend> backend;
    if (!headless) {
        backend = OpenAlBackend::Open();
        if (!backend) engine.Log("no sound device: sounds are traced, not heard");
    }
    // Reached both when headless and when Open returned null, so the system gets a backend either
    // way; only the second case is logged.
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    // The same "sounds" folder that the clip reference codec checks for files.
    engine.AddSystem<AudioSystem>(std::move(backend), engine.GetContent().Dir() + "/sounds");
}

}  // namespace engine
