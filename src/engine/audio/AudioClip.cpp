#include "engine/audio/AudioClip.h"

#include <sndfile.h>

namespace engine {

namespace {
constexpr sf_count_t kBlockFrames = 4096;
// Ten minutes at 48 kHz: the longest music track is a few minutes.
constexpr sf_count_t kMaxFrames = sf_count_t(600) * 48000;
}  // namespace

std::unique_ptr<AudioClip> AudioClip::Load(const std::string& name, const std::string& path, std::string& error,
                                           const std::atomic<bool>* cancel) {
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
        // The header's frame count is not trusted (a cut Ogg file claims any
        // length): read in blocks until the decoder stops, up to a bound.
        std::vector<int16_t> block(size_t(kBlockFrames) * size_t(info.channels));
        sf_count_t read = 0, got = 0;
        while (read < kMaxFrames && !(cancel && *cancel) && (got = sf_readf_short(file, block.data(), kBlockFrames)) > 0) {
            clip->samples.insert(clip->samples.end(), block.begin(), block.begin() + got * info.channels);
            read += got;
        }
        if (cancel && *cancel) {
            error = path + ": reading given up";
            clip.reset();
        } else if (read >= kMaxFrames) {
            error = path + ": longer than " + std::to_string(kMaxFrames / 48000) + " s at 48 kHz";
            clip.reset();
        } else if (read != info.frames) {
            error = path + ": the sound ends early (" + std::to_string(read) + " of " +
                    std::to_string(info.frames) + " frames): " + sf_strerror(file);
            clip.reset();
        } else if (info.samplerate < 1) {
            error = path + ": no sample rate";
            clip.reset();
        }
    }
    sf_close(file);
    return clip;
}

}  // namespace engine
