#pragma once
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing: keeps every voice's state and advances its playback time,
// so a voice that is not looping ends after its clip's length (the clips are
// read without their samples). Used headless
// and when no sound device opens.
class NullAudioBackend : public AudioBackend {
public:
    struct Voice {
        double length = 0.0;
        double position = 0.0;  // seconds played
        bool paused = false;
        VoiceParams params;
    };

    NullAudioBackend();

    uint32_t Start(const AudioClip& clip, const VoiceParams& params, bool paused) override;
    void Update(uint32_t voice, const VoiceParams& params) override;
    void SetPaused(uint32_t voice, bool paused) override;
    void Stop(uint32_t voice) override;
    bool Ended(uint32_t voice) const override;
    void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;
    void Advance(float seconds) override;
    bool PlaysSamples() const override { return false; }

    // The voice, or null once stopped.
    const Voice* Find(uint32_t voice) const;
    // The voices by id (ids only grow, so a new voice goes last).
    const std::vector<std::pair<uint32_t, Voice>>& Voices() const { return voices_; }
    glm::vec3 ListenerPosition() const { return listener_; }

private:
    Voice* FindVoice(uint32_t voice);

    std::vector<std::pair<uint32_t, Voice>> voices_;  // its capacity kept: starting a voice allocates nothing
    uint32_t nextId_ = 1;
    glm::vec3 listener_{0.0f};
};

}  // namespace engine
