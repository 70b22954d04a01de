#include "engine/audio/AudioClipCache.h"

#include <filesystem>

namespace engine {

AudioClipCache::AudioClipCache(std::string dir, bool samplesKept)
    : dir_(std::move(dir)),
      samplesKept_(samplesKept),
      reader_([dir = dir_, samplesKept](const std::string& name, const std::atomic<bool>* cancel) {
          return Read(dir, samplesKept, name, cancel);
      }) {}

AudioClipCache::Entry AudioClipCache::Read(const std::string& dir, bool samplesKept, const std::string& name,
                                           const std::atomic<bool>* cancel) {
    Entry entry;
    std::filesystem::path base = std::filesystem::path(dir) / name;
    std::string path;
    std::error_code ec;  // a name too long for the system is no file either
    for (const char* ext : {".wav", ".ogg"})
        if (std::filesystem::exists(base.string() + ext, ec)) {
            path = base.string() + ext;
            break;
        }
    if (path.empty())
        entry.error = "no sound \"" + name + "\" (" + base.string() + ".wav or .ogg)";
    else
        entry.clip = (samplesKept ? AudioClip::Load : AudioClip::LoadHeader)(name, path, entry.error, cancel);
    return entry;
}

void AudioClipCache::Prefetch(const std::string& name) {
    if (!entries_.count(name)) reader_.Queue(name);
}

const AudioClip* AudioClipCache::Get(const std::string& name, std::string& error) {
    auto it = entries_.find(name);
    if (it == entries_.end())
        it = entries_.emplace(name, reader_.Has(name) ? reader_.Take(name) : Read(dir_, samplesKept_, name, nullptr)).first;
    error = it->second.error;
    return it->second.clip.get();
}

void AudioClipCache::WaitForPrefetches() { reader_.WaitForAll(); }

}  // namespace engine
