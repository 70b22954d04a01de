#pragma once
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

struct AudioClip;

// How one play sounds; world coordinates (left-handed, Y up, +Z forward).
struct VoiceParams {
    float gain = 1.0f;
    bool loop = false;
    bool spatial = false;  // false: heard at the listener, unattenuated
    glm::vec3 position{0.0f};
};

// Where the sound goes. A voice is one play of a clip, named by a non-zero id;
// it lives until Stop, and a voice that is not looping ends by itself.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a voice, held from the start when `paused`; 0 when it cannot. A
    // clip not decoded yet starts sounding once SamplesRead hands its samples.
    virtual uint32_t Start(const AudioClip& clip, const VoiceParams& params, bool paused) = 0;
    // The samples of `clip`, which voices may have been started without, are in place.
    virtual void SamplesRead(const AudioClip& clip) { (void)clip; }
    virtual void Update(uint32_t voice, const VoiceParams& params) = 0;
    virtual void SetPaused(uint32_t voice, bool paused) = 0;
    virtual void Stop(uint32_t voice) = 0;
    // The voice reached the end of its clip (never true for a looping one).
    virtual bool Ended(uint32_t voice) const = 0;
    virtual void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) = 0;
    // Whether it plays the clips' samples; one that does not needs only their length.
    virtual bool PlaysSamples() const { return true; }
    // Real seconds of playback since the last call (once per frame).
    virtual void Advance(float seconds) { (void)seconds; }
};

}  // namespace engine
