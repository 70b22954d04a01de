#include "engine/audio/AudioClipCache.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/ThreadPriority.h"

namespace engine {

AudioClipCache::~AudioClipCache() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    if (reader_.joinable()) reader_.join();
}

AudioClipCache::Entry AudioClipCache::Read(const std::string& dir, const std::string& name,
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
        entry.clip = AudioClip::Load(name, path, entry.error, cancel);
    return entry;
}

void AudioClipCache::ReadInto(Slot& slot, const std::string& name, std::unique_lock<std::mutex>& lock,
                              const std::atomic<bool>* cancel) {
    slot.state = State::Reading;
    lock.unlock();
    Entry entry = Read(dir_, name, cancel);
    lock.lock();
    slot.entry = std::move(entry);
    slot.state = State::Read;
    changed_.notify_all();
}

void AudioClipCache::ReadQueued() {
    LowerThisThreadsPriority();
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return closing_ || !queued_.empty(); });
        if (closing_) return;
        std::string name = std::move(queued_.front());
        queued_.pop_front();
        ReadInto(entries_.find(name)->second, name, lock, &closing_);
    }
}

void AudioClipCache::Prefetch(const std::string& name) {
    {
        std::lock_guard lock(mutex_);
        if (!entries_.try_emplace(name).second) return;
        queued_.push_back(name);
        if (!reader_.joinable()) reader_ = std::thread(&AudioClipCache::ReadQueued, this);
    }
    changed_.notify_all();
}

const AudioClip* AudioClipCache::Get(const std::string& name, std::string& error) {
    std::unique_lock lock(mutex_);
    auto [it, added] = entries_.try_emplace(name);
    Slot& slot = it->second;
    if (added) {
        ReadInto(slot, name, lock, nullptr);
    } else if (slot.state == State::Queued) {
        queued_.erase(std::find(queued_.begin(), queued_.end(), name));
        ReadInto(slot, name, lock, nullptr);
    }
    changed_.wait(lock, [&] { return slot.state == State::Read; });
    error = slot.entry.error;
    return slot.entry.clip.get();
}

}  // namespace engine
