/*
 * Reads sound files through libsndfile into clips of 16-bit samples. Load decodes the whole file
 * and accepts it only if the decoded length matches the header. LoadHeader is the quick way: it
 * decodes just the end of the file to confirm the stated length and returns a clip without
 * samples, falling back to Load whenever that does not work out.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>

namespace engine {

namespace {
constexpr sf_count_t kBlockFrames = 4096;
// Ten minutes at 48 kHz: the longest music track is a few minutes.
constexpr sf_count_t kMaxFrames = sf_count_t(600) * 48000;

std::unique_ptr<AudioClip> NewClip(const std::string& name, const std::string& path, const SF_INFO& info) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = name;
    clip->file = path;
    clip->sampleRate = info.samplerate;
    clip->channels = info.channels;
    return clip;
}

// The header is of a sound the game plays, and decoding its last block ends at the frame it states.
bool EndsWhereItSays(SNDFILE* file, const SF_INFO& info) {
    // The same limits as in Load, tested before the channel count sizes the buffer and the frame
    // count sets the seek.
    if (info.channels < 1 || info.channels > 2 || info.samplerate < 1 || info.frames < 0 ||
        info.frames >= kMaxFrames)
        return false;
    // With 10000 frames stated, this seeks to 5904; one block of 4096 then brings the position to
    // 10000, and the next read gives 0. Sounds shorter than a block are decoded from the start.
    sf_count_t at = sf_seek(file, std::max<sf_count_t>(info.frames - kBlockFrames, 0), SEEK_SET);
    if (at < 0) return false;
    std::vector<int16_t> block(size_t(kBlockFrames) * size_t(info.channels));
    for (sf_count_t got = 0; (got = sf_readf_short(file, block.data(), kBlockFrames)) > 0;) at += got;
    return at == info.frames;
}
}  // namespace

std::unique_ptr<AudioClip> AudioClip::Load(const std::string& name, const std::string& path, std::string& error,
                                           const std::atomic<bool>* cancel) {
    // libsndfile wants the format field zero when opening for reading, hence the braces.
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
        clip = NewClip(name, path, info);
        // The header's frame count is not trusted (a cut Ogg file claims any
        // length): read in blocks until the decoder stops, up to a bound.
        std::vector<int16_t> block(size_t(kBlockFrames) * size_t(info.channels));
        sf_count_t read = 0, got = 0;
        // The cancel flag is looked at before each block, so giving up takes at most one more
        // block of decoding.
        while (read < kMaxFrames && !(cancel && *cancel) && (got = sf_readf_short(file, block.data(), kBlockFrames)) > 0) {
            // The decoder counts frames, the vector single samples: a full stereo block adds 8192
            // values.
            clip->samples.insert(clip->samples.end(), block.begin(), block.begin() + got * info.channels);
            read += got;
        }
        clip->frames = read;
        // Cancelling is tested first, since a cancelled read is usually short as well and would
        // otherwise be reported as a sound that ends early.
        if (cancel && *cancel) {
            error = path + ": reading given up";
            clip.reset();
        } else if (read >= kMaxFrames) {
            // The bound is in frames, not seconds: a 24 kHz sound reaches it only after twenty
            // minutes.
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

std::unique_ptr<AudioClip> AudioClip::LoadHeader(const std::string& name, const std::string& path,
                                                 std::string& error, const std::atomic<bool>* cancel) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    // Load fails or succeeds on its own terms here, and fills in the error text if it fails.
    if (!file) return Load(name, path, error, cancel);
    std::unique_ptr<AudioClip> clip;
    if (EndsWhereItSays(file, info)) {
        clip = NewClip(name, path, info);
        clip->frames = info.frames;
    }
    sf_close(file);
    return clip ? std::move(clip) : Load(name, path, error, cancel);
}

}  // namespace engine
