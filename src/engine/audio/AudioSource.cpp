/*
 * Turns a component's play requests into backend voices and keeps them in step with its fields. A
 * play takes its clip from the system's cache and a voice id from the backend, where id 0 stands
 * for no voice. Enabling registers the source before it plays, so that the system's per-frame Sync
 * and its global pause reach it; disabling stops the voices first, then unregisters.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSystem* AudioSource::System() {
    if (!system_) {
        system_ = engine().GetSystem<AudioSystem>();
        if (!system_) Fault("no audio system in this engine: nothing plays");
    }
    return system_;
}

// The two pauses are kept apart, so lifting the global one leaves a source held by its own Pause
// still held.
bool AudioSource::Paused() const { return paused_ || (system_ && system_->Paused()); }

void AudioSource::OnEnable() {
    if (!System()) return;
    system_->Register(*this);
    if (playOnAwake && !clip.Empty()) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (system_) system_->Unregister(*this);
}

void AudioSource::Play() {
    if (!System()) return;
    StopVoice(main_);
    // Cleared before StartVoice, which starts the voice held if Paused() is still true. ApplyPause
    // then resumes the one-shots that Pause had held.
    paused_ = false;
    ApplyPause();
    main_ = StartVoice(clip, 1.0f, false);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!System()) return;
    Voice voice = StartVoice(oneShot, volumeScale, true);
    // Only real ids are stored, so the loops over oneShots_ pass them to the backend unchecked.
    if (voice.id) oneShots_.push_back(voice);
}

void AudioSource::Stop() {
    StopVoice(main_);
    for (Voice& v : oneShots_) StopVoice(v);
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    paused_ = true;
    ApplyPause();
}

void AudioSource::UnPause() {
    paused_ = false;
    ApplyPause();
}

bool AudioSource::IsPlaying() const {
    if (paused_ || !system_) return false;
    auto sounding = [&](const Voice& v) { return v.id && !system_->Backend().Ended(v.id); };
    return sounding(main_) || std::any_of(oneShots_.begin(), oneShots_.end(), sounding);
}

// Ended voices still count until Sync drops them, whereas IsPlaying asks the backend and leaves
// them out at once.
int AudioSource::VoiceCount() const { return (main_.id ? 1 : 0) + int(oneShots_.size()); }

AudioSource::Voice AudioSource::StartVoice(const AudioClipRef& ref, float scale, bool oneShot) {
    if (!IsActiveAndEnabled()) {
        Fault("cannot play \"" + ref.name + "\": the source is switched off");
        return {};
    }
    if (ref.Empty()) {
        Fault(oneShot ? "PlayOneShot without a clip" : "Play without a clip");
        return {};
    }
    std::string error;
    const AudioClip* loaded = system_->Clips().Get(ref.name, error);
    if (!loaded) {
        Fault(error);
        return {};
    }
    // Only volume is clamped, not scale: volume 1.5 with scale 0.5 gives 1.0 x 0.5 = 0.5.
    VoiceParams params{std::clamp(volume, 0.0f, 1.0f) * scale, loop && !oneShot, spatial, transform().Position()};
    uint32_t id = system_->Backend().Start(*loaded, params, Paused());
    if (!id) return {};
    engine().GetTrace().Emit("audio_play",
                             {{"object", gameObject().Name()}, {"clip", ref.name}, {"oneShot", oneShot}});
    // The scale is kept with the id because Sync recomputes the gain from the current volume.
    return {id, scale};
}

void AudioSource::StopVoice(Voice& voice) {
    if (voice.id && system_) system_->Backend().Stop(voice.id);
    voice = {};
}

void AudioSource::Sync() {
    AudioBackend& backend = system_->Backend();
    // An ended voice is still stopped, since the backend keeps its entry until Stop is called.
    if (main_.id && backend.Ended(main_.id)) StopVoice(main_);
    std::erase_if(oneShots_, [&](Voice& v) {
        if (!backend.Ended(v.id)) return false;
        StopVoice(v);
        return true;
    });
    if (!main_.id && oneShots_.empty()) return;  // nothing sounding to place
    float gain = std::clamp(volume, 0.0f, 1.0f);
    glm::vec3 position = transform().Position();
    if (main_.id) backend.Update(main_.id, {gain, loop, spatial, position});
    for (const Voice& v : oneShots_) backend.Update(v.id, {gain * v.scale, false, spatial, position});
}

void AudioSource::ApplyPause() {
    if (!system_) return;
    bool paused = Paused();
    if (main_.id) system_->Backend().SetPaused(main_.id, paused);
    for (const Voice& v : oneShots_) system_->Backend().SetPaused(v.id, paused);
}

}  // namespace engine
