/*
 * Simulates playback as numbers: each voice is a position that Advance moves towards its clip's
 * length, and Ended compares the two. The voices sit in one vector sorted by id, which the lookups
 * rely on.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

// More voices than a level plays at once; the list grows past it if needed.
constexpr size_t kReservedVoices = 64;

template <class Voices>
auto VoiceAt(Voices& voices, uint32_t voice) {
    // lower_bound finds the first id not below the one sought, so the match must be checked: among
    // 1, 3, 4, a search for 2 lands on 3 and returns end().
    auto it = std::lower_bound(voices.begin(), voices.end(), voice,
                               [](const auto& entry, uint32_t id) { return entry.first < id; });
    return it != voices.end() && it->first == voice ? it : voices.end();
}

}  // namespace

NullAudioBackend::NullAudioBackend() { voices_.reserve(kReservedVoices); }

uint32_t NullAudioBackend::Start(const AudioClip& clip, const VoiceParams& params, bool paused) {
    // Counting starts at 1, as callers read 0 as no voice. Rising ids keep the vector sorted when
    // appending.
    uint32_t id = nextId_++;
    voices_.emplace_back(id, Voice{clip.Length(), 0.0, paused, params});
    return id;
}

void NullAudioBackend::Update(uint32_t voice, const VoiceParams& params) {
    if (Voice* v = FindVoice(voice)) v->params = params;
}

void NullAudioBackend::SetPaused(uint32_t voice, bool paused) {
    if (Voice* v = FindVoice(voice)) v->paused = paused;
}

void NullAudioBackend::Stop(uint32_t voice) {
    if (auto it = VoiceAt(voices_, voice); it != voices_.end()) voices_.erase(it);
}

bool NullAudioBackend::Ended(uint32_t voice) const {
    const Voice* v = Find(voice);
    // A stopped or unknown voice is not reported as ended; a clip of zero length has ended at
    // once.
    return v && !v->params.loop && v->position >= v->length;
}

void NullAudioBackend::SetListener(const glm::vec3& position, const glm::vec3&, const glm::vec3&) {
    listener_ = position;
}

void NullAudioBackend::Advance(float seconds) {
    for (auto& [id, v] : voices_) {
        if (v.paused) continue;
        v.position += seconds;
        // The length check keeps an empty looping clip from spinning here forever. With length
        // 2.0, position 2.15 wraps to 0.15.
        if (v.params.loop && v.length > 0.0)
            while (v.position >= v.length) v.position -= v.length;
    }
}

const NullAudioBackend::Voice* NullAudioBackend::Find(uint32_t voice) const {
    auto it = VoiceAt(voices_, voice);
    return it == voices_.end() ? nullptr : &it->second;
}

NullAudioBackend::Voice* NullAudioBackend::FindVoice(uint32_t voice) {
    return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

}  // namespace engine
