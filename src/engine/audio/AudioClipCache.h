#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/OrderedReader.h"

namespace engine {

// Clips by name, read once from <dir>/<name>.wav (or .ogg) and kept; without
// their samples (AudioClip::LoadHeader) when `samplesKept` is false.
// A clip that failed to load is remembered too, with its error.
// Prefetched clips are read in the order asked for by a reader thread of the
// lowest priority, so that reading every sound a scene names does not slow
// the frames down where cores are few.
// Whether a clip plays, and its length, come from its header alone, wherever
// and whenever it was read: a run does not depend on the reader's pace.
class AudioClipCache {
public:
    explicit AudioClipCache(std::string dir, bool samplesKept = true);
    AudioClipCache(const AudioClipCache&) = delete;
    AudioClipCache& operator=(const AudioClipCache&) = delete;

    // Queues the clip for the reader thread, unless it is read, being read or queued.
    void Prefetch(const std::string& name);
    // The clip, or null with `error` set. One the reader has not read yet is
    // given from its header, read at once on the calling thread, and its
    // samples are decoded next by the reader (see TakeSamples). Without samples
    // kept, one prefetched is waited for while the reader reads its header.
    const AudioClip* Get(const std::string& name, std::string& error);
    // Hands the clips Get gave without samples whose samples the reader has
    // decoded since to `ready`, their samples now in place (once a frame).
    void TakeSamples(const std::function<void(const AudioClip&)>& ready);
    // Waits until every read Prefetch started has ended (a benchmark's steady state begins then).
    void WaitForPrefetches();
    const std::string& Dir() const { return dir_; }

private:
    struct Entry {
        std::unique_ptr<AudioClip> clip;
        std::string error;
        bool read = false;  // false: queued by Prefetch, its place kept so a first play allocates none
    };
    static Entry Read(const std::string& dir, bool samplesKept, const std::string& name,
                      const std::atomic<bool>* cancel);

    std::string dir_;
    bool samplesKept_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::string> awaitingSamples_;  // given without samples, being decoded
    OrderedReader<Entry> reader_;  // last: destroyed first, so it stops before the entries go
};

}  // namespace engine
