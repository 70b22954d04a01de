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
    entry.read = true;
    std::filesystem::path base = std::filesystem::path(dir) / name;
    std::string path;
    std::error_code ec;  // a name too long for the system is no file either
    for (const char* ext : {".wav", ".ogg"})
        if (std::filesystem::exists(base.string() + ext, ec)) {
            path = base.string() + ext;
            break;
        }
    if (path.empty()) {
        entry.error = "no sound \"" + name + "\" (" + base.string() + ".wav or .ogg)";
        return entry;
    }
    // The header decides, so that a clip given before its samples were read is given the same.
    entry.clip = AudioClip::LoadHeader(name, path, entry.error, cancel);
    std::string decodeError;  // a file whose header and end are right is silent if its middle does not decode
    if (entry.clip && samplesKept)
        if (auto whole = AudioClip::Load(name, path, decodeError, cancel)) entry.clip->samples = std::move(whole->samples);
    return entry;
}

void AudioClipCache::Prefetch(const std::string& name) {
    if (entries_.try_emplace(name).second) reader_.Queue(name);
}

const AudioClip* AudioClipCache::Get(const std::string& name, std::string& error) {
    Entry& entry = entries_.try_emplace(name).first->second;
    if (!entry.read) {
        if (!samplesKept_ || reader_.Done(name)) {
            // Without samples a read is only the header: the frame waits for the reader
            // rather than reading (and allocating) itself.
            entry = reader_.Has(name) ? reader_.Await(name) : Read(dir_, false, name, nullptr);
        } else {
            entry = Read(dir_, false, name, nullptr);
            if (entry.clip) {
                reader_.QueueFirst(name);
                awaitingSamples_.push_back(name);
            }
        }
    }
    error = entry.error;
    return entry.clip.get();
}

void AudioClipCache::TakeSamples(const std::function<void(const AudioClip&)>& ready) {
    std::erase_if(awaitingSamples_, [&](const std::string& name) {
        if (!reader_.Done(name)) return false;
        AudioClip& clip = *entries_.at(name).clip;
        if (Entry read = reader_.Take(name); read.clip) clip.samples = std::move(read.clip->samples);
        if (clip.Decoded()) ready(clip);
        return true;
    });
}

void AudioClipCache::WaitForPrefetches() { reader_.WaitForAll(); }

}  // namespace engine
