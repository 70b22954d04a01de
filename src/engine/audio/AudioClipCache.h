#pragma once
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Clips by name, read once from <dir>/<name>.wav (or .ogg) and kept.
// A clip that failed to load is remembered too, with its error.
class AudioClipCache {
public:
    explicit AudioClipCache(std::string dir) : dir_(std::move(dir)) {}
    ~AudioClipCache();
    AudioClipCache(const AudioClipCache&) = delete;
    AudioClipCache& operator=(const AudioClipCache&) = delete;

    // Starts reading the clip on a thread of its own, unless it is read or being read.
    void Prefetch(const std::string& name);
    // The clip, or null with `error` set; waits for a read that Prefetch started.
    const AudioClip* Get(const std::string& name, std::string& error);
    const std::string& Dir() const { return dir_; }

private:
    struct Entry {
        std::unique_ptr<AudioClip> clip;
        std::string error;
    };
    struct Slot {
        Entry entry;
        std::future<Entry> reading;  // valid while a prefetch is under way
    };
    static Entry Read(const std::string& dir, const std::string& name, const std::atomic<bool>* cancel);

    std::string dir_;
    std::atomic<bool> closing_{false};  // set on destruction: the reads under way stop early
    std::map<std::string, Slot, std::less<>> entries_;
};

}  // namespace engine
