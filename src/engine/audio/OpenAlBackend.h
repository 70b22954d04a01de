#pragma once
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays through the default OpenAL device: one buffer per clip, one source per voice.
// A voice of a clip still being decoded waits, silent, with no buffer, and
// starts from the clip's beginning once its samples are read.
class OpenAlBackend : public AudioBackend {
public:
    // The backend on the default device, or null when no device opens.
    static std::unique_ptr<OpenAlBackend> Open();
    ~OpenAlBackend() override;

    uint32_t Start(const AudioClip& clip, const VoiceParams& params, bool paused) override;
    void Update(uint32_t voice, const VoiceParams& params) override;
    void SetPaused(uint32_t voice, bool paused) override;
    void Stop(uint32_t voice) override;
    bool Ended(uint32_t voice) const override;
    void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;
    void SamplesRead(const AudioClip& clip) override;

private:
    struct Waiting {
        const AudioClip* clip = nullptr;
        bool paused = false;  // held when its samples come
    };
    struct Device;  // the OpenAL device and context
    explicit OpenAlBackend(std::unique_ptr<Device> device);
    unsigned BufferFor(const AudioClip& clip);
    unsigned SourceOf(uint32_t voice) const;

    std::unique_ptr<Device> device_;
    std::map<const AudioClip*, unsigned> buffers_;
    std::map<uint32_t, unsigned> sources_;
    std::map<uint32_t, Waiting> waiting_;  // voices started before their clip's samples
    uint32_t nextId_ = 1;
};

}  // namespace engine
