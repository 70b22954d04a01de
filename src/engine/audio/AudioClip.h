#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: its format and length and, once decoded, its interleaved 16-bit
// samples, mono or stereo.
struct AudioClip {
    std::string name;
    std::string file;  // the path it was read from, for messages
    int sampleRate = 0;
    int channels = 0;
    int64_t frames = 0;
    std::vector<int16_t> samples;  // empty when only the header was read

    int64_t Frames() const { return frames; }
    double Length() const { return sampleRate ? double(frames) / sampleRate : 0.0; }
    bool Decoded() const { return samples.size() == size_t(frames) * size_t(channels); }

    // Reads a WAV or Ogg file with libsndfile; null and `error` naming the file when it fails.
    // Gives up between blocks once `cancel` (if given) is set.
    static std::unique_ptr<AudioClip> Load(const std::string& name, const std::string& path, std::string& error,
                                           const std::atomic<bool>* cancel = nullptr);
    // The clip without its samples (all that a backend that plays nothing needs): the header, and
    // the file's last block decoded to see that it ends where the header says. A file that does
    // not (cut, of no stated length, unreadable) is read whole, so that its error is Load's own.
    static std::unique_ptr<AudioClip> LoadHeader(const std::string& name, const std::string& path,
                                                 std::string& error, const std::atomic<bool>* cancel = nullptr);
};

}  // namespace engine
