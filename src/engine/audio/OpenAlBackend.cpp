/*
 * Maps voice ids to OpenAL sources and clips to shared buffers. Start creates the source at once;
 * if the clip's samples are not there yet, the voice is parked until SamplesRead attaches the
 * buffer and plays it. Pausing a parked voice only changes a flag, which SamplesRead then obeys.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// Our world is left-handed, OpenAL's right-handed: mirror the Z axis.
glm::vec3 ToAl(const glm::vec3& v) { return {v.x, v.y, -v.z}; }

void ApplyParams(ALuint source, const VoiceParams& params) {
    alSourcef(source, AL_GAIN, params.gain);
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    // A relative source at the origin sits on the listener, so a sound that is not spatial keeps
    // its level wherever the listener goes.
    alSourcei(source, AL_SOURCE_RELATIVE, params.spatial ? AL_FALSE : AL_TRUE);
    glm::vec3 p = params.spatial ? ToAl(params.position) : glm::vec3(0.0f);
    alSource3f(source, AL_POSITION, p.x, p.y, p.z);
}

}  // namespace

struct OpenAlBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

OpenAlBackend::OpenAlBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {}

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // Needs the context made current above, as it sets that context's state.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::make_unique<Device>(Device{device, context})));
}

OpenAlBackend::~OpenAlBackend() {
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source; the context goes after both.
    for (auto& [id, source] : sources_) alDeleteSources(1, &source);
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(device_->context);
    alcCloseDevice(device_->device);
}

unsigned OpenAlBackend::BufferFor(const AudioClip& clip) {
    // Keyed by the clip's address, so a clip must stay in place while this backend lives. Later
    // voices of the clip reuse the buffer.
    auto it = buffers_.find(&clip);
    if (it != buffers_.end()) return it->second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The size is in bytes: 1000 stereo frames are 2000 samples, hence 4000 bytes.
    alBufferData(buffer, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.samples.data(),
                 ALsizei(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
    buffers_[&clip] = buffer;
    return buffer;
}

unsigned OpenAlBackend::SourceOf(uint32_t voice) const {
    auto it = sources_.find(voice);
    return it == sources_.end() ? 0 : it->second;
}

uint32_t OpenAlBackend::Start(const AudioClip& clip, const VoiceParams& params, bool paused) {
    ALuint source = 0;
    // Clears any earlier error, so the check below sees only what alGenSources raised.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;  // out of device voices
    uint32_t id = nextId_++;
    sources_[id] = source;
    ApplyParams(source, params);
    if (!clip.Decoded()) {
        // The source is already in sources_, so Update and Stop work on a voice that is still
        // waiting.
        waiting_[id] = {&clip, paused};
        return id;
    }
    alSourcei(source, AL_BUFFER, ALint(BufferFor(clip)));
    if (!paused) alSourcePlay(source);
    return id;
}

void OpenAlBackend::SamplesRead(const AudioClip& clip) {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->second.clip != &clip) {
            ++it;
            continue;
        }
        ALuint source = SourceOf(it->first);
        alSourcei(source, AL_BUFFER, ALint(BufferFor(clip)));
        if (!it->second.paused) alSourcePlay(source);
        // The loop goes on after a match, since several voices may wait for the same clip.
        it = waiting_.erase(it);
    }
}

void OpenAlBackend::Update(uint32_t voice, const VoiceParams& params) {
    if (ALuint source = SourceOf(voice)) ApplyParams(source, params);
}

void OpenAlBackend::SetPaused(uint32_t voice, bool paused) {
    // A waiting voice has no buffer, and playing such a source would put it straight into the
    // stopped state, which Ended reports as finished.
    if (auto it = waiting_.find(voice); it != waiting_.end()) {
        it->second.paused = paused;
        return;
    }
    ALuint source = SourceOf(voice);
    if (!source) return;
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(source);
    // AL_INITIAL is a voice that was started paused and has not played yet. One already playing is
    // left alone, because alSourcePlay would restart it from the beginning; a stopped one is not
    // revived.
    if (!paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(source);
}

void OpenAlBackend::Stop(uint32_t voice) {
    auto it = sources_.find(voice);
    if (it == sources_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources_.erase(it);
    // Otherwise SamplesRead would later find an entry whose source is gone.
    waiting_.erase(voice);
}

bool OpenAlBackend::Ended(uint32_t voice) const {
    ALuint source = SourceOf(voice);
    if (!source) return false;
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A waiting voice is still in AL_INITIAL, so it does not count as ended and Sync keeps it.
    return state == AL_STOPPED;
}

void OpenAlBackend::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
    glm::vec3 p = ToAl(position), f = ToAl(forward), u = ToAl(up);
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    // OpenAL takes the forward vector first, then up, in one array of six.
    const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace engine
