#include "engine/audio/AudioClipCache.h"

#include <filesystem>

namespace engine {

const AudioClip* AudioClipCache::Get(const std::string& name, std::string& error) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        Entry entry;
        std::filesystem::path base = std::filesystem::path(dir_) / name;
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
            entry.clip = AudioClip::Load(name, path, entry.error);
        it = entries_.emplace(name, std::move(entry)).first;
    }
    error = it->second.error;
    return it->second.clip.get();
}

}  // namespace engine
