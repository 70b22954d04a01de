#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// A sound emitter on an object. It plays its own clip (Play, one at a time,
// from the start) and any number of overlapping one-shots on top. Spatial
// sources sound from the object's position; others sound at the listener.
// Field changes (volume, loop) reach what is playing in the same frame.
// Disabling the component or deactivating its object stops everything.
class AudioSource final : public Component {
public:
    AudioClipRef clip;
    float volume = 1.0f;  // 0..1, clamped when applied
    bool loop = false;
    bool playOnAwake = false;  // plays `clip` whenever the source is enabled
    bool spatial = false;

    AudioSource() { oneShots_.reserve(kReservedOneShots); }

    // Plays `clip` from its start, replacing what Play started before; one-shots go on.
    // Lifts this source's own pause.
    void Play();
    // Plays `clip` once on top of whatever this source plays, at volume x volumeScale.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    // Ends the clip and every one-shot.
    void Stop();
    // Holds and resumes everything this source plays, where it is.
    void Pause();
    void UnPause();

    // Something is sounding or held mid-way: the clip or a one-shot not yet
    // ended, and the source not paused by Pause(). The global pause leaves it true.
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    // How many plays (clip and one-shots) are under way, paused or not.
    int VoiceCount() const;

    void OnEnable() override;
    void OnDisable() override;

    // ---- used by AudioSystem ----
    // Drops plays that have ended and hands volume, loop and position to the backend.
    void Sync();
    // Applies this source's pause together with the global one.
    void ApplyPause();

private:
    struct Voice {
        uint32_t id = 0;
        float scale = 1.0f;
    };
    // One-shots at once that playing more allocates nothing for.
    static constexpr size_t kReservedOneShots = 8;
    AudioSystem* System();
    // Starts one play of `ref`; a content fault and no voice when it cannot be played.
    Voice StartVoice(const AudioClipRef& ref, float scale, bool oneShot);
    void StopVoice(Voice& voice);
    bool Paused() const;

    AudioSystem* system_ = nullptr;
    Voice main_;
    BlockVector<Voice> oneShots_;  // in the BlockHeap, like the component
    bool paused_ = false;
};

}  // namespace engine
