#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Content.h"

namespace engine {

// The scene manager's loader thread, kept from the engine's start to its end:
// it reads and checks the scene files asked for while the frames go on, first
// asked first read. Each read has a job whose result the frame's thread takes
// (waiting while it is still read); jobs are used again, so that asking for a
// read allocates nothing on the frame's thread.
class SceneLoader {
public:
    using JobId = size_t;

    explicit SceneLoader(const ContentLibrary& content);
    ~SceneLoader();  // the read under way is finished, the others are not begun
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    JobId Read(std::string_view scene);
    // The job's result, waited for; the job is free again.
    ContentLibrary::Prepared Take(JobId id);
    // The result is not wanted: a read not begun is not made, one under way is thrown away.
    void Drop(JobId id);

private:
    // One load in flight, and one more asked before it is taken; more grow the list.
    static constexpr size_t kJobsKept = 2;
    enum class State { Free, Queued, Reading, Dropped, Done };
    struct Job {
        State state = State::Free;
        uint64_t asked = 0;  // first asked first read
        std::string scene;
        ContentLibrary::Prepared result;
    };
    void Run();
    Job* NextQueued();

    const ContentLibrary& content_;
    std::mutex mutex_;  // guards everything below
    std::condition_variable changed_;
    std::vector<Job> jobs_;
    uint64_t asked_ = 0;
    bool closing_ = false;
    std::thread thread_;  // last: started once the rest exists
};

}  // namespace engine
