#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/core/System.h"

namespace engine {

class AudioSource;

// Runs every enabled AudioSource through one backend: a sound device
// (OpenAL) or the null backend, which plays nothing but keeps each play's
// state and timing. The listener follows the object tagged "MainCamera".
// Every play is traced as "audio_play" {object, clip, oneShot}.
class AudioSystem : public System {
public:
    AudioSystem(std::unique_ptr<AudioBackend> backend, std::string soundDir);
    ~AudioSystem() override;

    // The global pause: holds every source, and sources started while it holds.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    AudioBackend& Backend() { return *backend_; }
    AudioClipCache& Clips() { return clips_; }

    void OnLate(Engine& engine, float dt) override;

    // ---- used by AudioSource ----
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

private:
    void FollowListener(Engine& engine);

    AudioClipCache clips_;  // outlives the backend, which may hold device buffers of its clips
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    bool paused_ = false;
};

}  // namespace engine
