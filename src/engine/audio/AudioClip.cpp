#include "engine/audio/AudioClip.h"

#include <sndfile.h>

namespace engine {

std::unique_ptr<AudioClip> AudioClip::Load(const std::string& name, const std::string& path, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        error = path + ": cannot read the sound: " + sf_strerror(nullptr);
        return nullptr;
    }
    std::unique_ptr<AudioClip> clip;
    if (info.channels < 1 || info.channels > 2) {
        error = path + ": " + std::to_string(info.channels) + " channels; sounds must be mono or stereo";
    } else {
        clip = std::make_unique<AudioClip>();
        clip->name = name;
        clip->file = path;
        clip->sampleRate = info.samplerate;
        clip->channels = info.channels;
        clip->samples.resize(size_t(info.frames) * size_t(info.channels));
        sf_count_t read = sf_readf_short(file, clip->samples.data(), info.frames);
        if (read != info.frames) {
            error = path + ": the sound ends early (" + std::to_string(read) + " of " +
                    std::to_string(info.frames) + " frames): " + sf_strerror(file);
            clip.reset();
        }
    }
    sf_close(file);
    return clip;
}

}  // namespace engine
