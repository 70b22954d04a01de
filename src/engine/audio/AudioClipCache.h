#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"

namespace engine {

// Clips by name, read once from <dir>/<name>.wav (or .ogg) and kept.
// A clip that failed to load is remembered too, with its error.
// Prefetched clips are read one after another, in the order asked for, by a
// reader thread of the lowest priority, so that reading every sound a scene
// names does not slow the frames down where cores are few.
class AudioClipCache {
public:
    explicit AudioClipCache(std::string dir) : dir_(std::move(dir)) {}
    ~AudioClipCache();
    AudioClipCache(const AudioClipCache&) = delete;
    AudioClipCache& operator=(const AudioClipCache&) = delete;

    // Queues the clip for the reader thread, unless it is read, being read or queued.
    void Prefetch(const std::string& name);
    // The clip, or null with `error` set. A queued clip is read at once on the
    // calling thread; one the reader has begun is waited for.
    const AudioClip* Get(const std::string& name, std::string& error);
    const std::string& Dir() const { return dir_; }

private:
    struct Entry {
        std::unique_ptr<AudioClip> clip;
        std::string error;
    };
    enum class State { Queued, Reading, Read };
    struct Slot {
        Entry entry;
        State state = State::Queued;
    };
    static Entry Read(const std::string& dir, const std::string& name, const std::atomic<bool>* cancel);
    // Reads the slot's clip on this thread and stores it; called with `lock` held, which it releases meanwhile.
    void ReadInto(Slot& slot, const std::string& name, std::unique_lock<std::mutex>& lock, const std::atomic<bool>* cancel);
    void ReadQueued();  // the reader thread

    std::string dir_;
    std::atomic<bool> closing_{false};  // set on destruction: the read under way stops early
    std::mutex mutex_;                  // guards the slots' states and entries and the queue
    std::condition_variable changed_;   // a clip was queued or read, or the cache closes
    std::map<std::string, Slot, std::less<>> entries_;
    std::deque<std::string> queued_;  // names waiting for the reader, first asked first
    std::thread reader_;              // started by the first prefetch
};

}  // namespace engine
