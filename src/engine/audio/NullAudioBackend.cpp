#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

uint32_t NullAudioBackend::Start(const AudioClip& clip, const VoiceParams& params, bool paused) {
    uint32_t id = nextId_++;
    voices_[id] = Voice{clip.Length(), 0.0, paused, params};
    return id;
}

void NullAudioBackend::Update(uint32_t voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

void NullAudioBackend::SetPaused(uint32_t voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void NullAudioBackend::Stop(uint32_t voice) { voices_.erase(voice); }

bool NullAudioBackend::Ended(uint32_t voice) const {
    const Voice* v = Find(voice);
    return v && !v->params.loop && v->position >= v->length;
}

void NullAudioBackend::SetListener(const glm::vec3& position, const glm::vec3&, const glm::vec3&) {
    listener_ = position;
}

void NullAudioBackend::Advance(float seconds) {
    for (auto& [id, v] : voices_) {
        if (v.paused) continue;
        v.position += seconds;
        if (v.params.loop && v.length > 0.0)
            while (v.position >= v.length) v.position -= v.length;
    }
}

const NullAudioBackend::Voice* NullAudioBackend::Find(uint32_t voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace engine
