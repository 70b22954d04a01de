#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, std::string soundDir)
    : clips_(std::move(soundDir), backend->PlaysSamples()), backend_(std::move(backend)) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    for (AudioSource* source : sources_) source->ApplyPause();
}

void AudioSystem::Register(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::OnLate(Engine& engine, float) {
    FollowListener(engine);
    clips_.TakeSamples([this](const AudioClip& clip) { backend_->SamplesRead(clip); });
    for (AudioSource* source : sources_) source->Sync();
    // Sound runs in real time: the pause menu's time scale of 0 does not hold it, the global pause does.
    backend_->Advance(engine.GetTime().fixedStep);
}

void AudioSystem::FollowListener(Engine& engine) {
    GameObject* camera = engine.FindWithTag("MainCamera");
    if (!camera) return;  // menus without a camera keep the last listener pose
    const Transform& t = camera->transform;
    backend_->SetListener(t.Position(), t.Forward(), t.Up());
}

}  // namespace engine
