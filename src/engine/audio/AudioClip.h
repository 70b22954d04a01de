#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved 16-bit samples, mono or stereo.
struct AudioClip {
    std::string name;
    std::string file;  // the path it was read from, for messages
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;

    int64_t Frames() const { return channels ? int64_t(samples.size()) / channels : 0; }
    double Length() const { return sampleRate ? double(Frames()) / sampleRate : 0.0; }

    // Reads a WAV or Ogg file with libsndfile; null and `error` naming the file when it fails.
    // Gives up between blocks once `cancel` (if given) is set.
    static std::unique_ptr<AudioClip> Load(const std::string& name, const std::string& path, std::string& error,
                                           const std::atomic<bool>* cancel = nullptr);
};

}  // namespace engine
