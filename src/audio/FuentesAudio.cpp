/*
 * Lists an object's audio sources and ramps a source's volume over several frames. Both ramps take
 * one step and then yield until the next frame. They test the volume itself, not the time elapsed,
 * so two ramps on one source work against each other.
 */
#include "audio/FuentesAudio.h"

#include "engine/core/Engine.h"

namespace mireva {

std::vector<engine::AudioSource*> FuentesAudio(const engine::GameObject& object) {
    std::vector<engine::AudioSource*> sources;
    for (const auto& component : object.Components())
        if (auto* source = dynamic_cast<engine::AudioSource*>(component.get())) sources.push_back(source);
    return sources;
}

namespace {
void SubirPaso(engine::AudioSource& source, float deltaTime) { source.volume += deltaTime / 0.01f; }
void BajarPaso(engine::AudioSource& source, float deltaTime) { source.volume -= 0.5f * deltaTime; }
}  // namespace

// The source is held by reference across frames, so it must outlive the routine.
engine::Routine Subir(engine::AudioSource& source, float hasta, std::function<void()> despues) {
    while (source.volume < hasta) {
        SubirPaso(source, source.engine().GetTime().deltaTime);
        co_await engine::Component::NextFrame();
    }
    // Called without a check, unlike in Apagar: an empty function would throw here.
    despues();
}

engine::Routine Apagar(engine::AudioSource& source, std::function<void()> despues) {
    // From a volume of 0.5 this takes about 0.98 seconds: (0.5 - 0.01) / 0.5.
    while (source.volume > 0.01f) {
        BajarPaso(source, source.engine().GetTime().deltaTime);
        co_await engine::Component::NextFrame();
    }
    source.volume = 0.0f;
    source.Stop();
    if (despues) despues();
}

}  // namespace mireva
