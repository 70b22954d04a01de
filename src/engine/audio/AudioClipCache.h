#pragma once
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
    // The clip, or null with `error` set.
    const AudioClip* Get(const std::string& name, std::string& error);
    const std::string& Dir() const { return dir_; }

private:
    struct Entry {
        std::unique_ptr<AudioClip> clip;
        std::string error;
    };
    std::string dir_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
