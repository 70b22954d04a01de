/*
 * Reads scenes on one background thread, so the caller can go on until it needs the result. Read
 * queues a job and returns its slot number; Run prepares the scene; Take waits for it and frees
 * the slot, and Drop gives the job up. The mutex guards the slots, and one condition variable
 * wakes both the worker and those waiting in Take.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>

#include "engine/core/ThreadPriority.h"

namespace engine {

SceneLoader::SceneLoader(const ContentLibrary& content)
    : content_(content), jobs_(kJobsKept), thread_(&SceneLoader::Run, this) {}

SceneLoader::~SceneLoader() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

SceneLoader::JobId SceneLoader::Read(std::string_view scene) {
    std::lock_guard lock(mutex_);
    auto free = std::find_if(jobs_.begin(), jobs_.end(), [](const Job& job) { return job.state == State::Free; });
    // With no free slot this is the old size, the very index emplace_back then fills.
    const JobId id = JobId(free - jobs_.begin());
    if (free == jobs_.end()) jobs_.emplace_back();
    Job& job = jobs_[id];
    job.state = State::Queued;
    job.asked = ++asked_;
    job.scene.assign(scene);
    changed_.notify_all();
    return id;
}

ContentLibrary::Prepared SceneLoader::Take(JobId id) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return jobs_[id].state == State::Done; });
    jobs_[id].state = State::Free;
    return std::move(jobs_[id].result);
}

void SceneLoader::Drop(JobId id) {
    std::lock_guard lock(mutex_);
    Job& job = jobs_[id];
    // A slot being read cannot be reused yet, as the worker will still write to it; Run frees it
    // afterwards.
    job.state = job.state == State::Reading ? State::Dropped : State::Free;
    job.result = {};
}

// The lowest asked number wins, since reused slots are not in order of request. Call with the
// mutex held.
SceneLoader::Job* SceneLoader::NextQueued() {
    Job* next = nullptr;
    for (Job& job : jobs_)
        if (job.state == State::Queued && (!next || job.asked < next->asked)) next = &job;
    return next;
}

void SceneLoader::Run() {
    LowerThisThreadsPriority();  // the frames come first; a load behind the menu takes what they leave
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return closing_ || NextQueued(); });
        // Jobs still queued at closing are left unread.
        if (closing_) return;
        Job* job = NextQueued();
        job->state = State::Reading;
        const JobId id = JobId(job - jobs_.data());
        const std::string scene = job->scene;  // the list may grow while the file is read
        lock.unlock();
        ContentLibrary::Prepared result = content_.PrepareScene(scene);
        lock.lock();
        // Looked up again by index, because Read may have moved the jobs while the mutex was
        // released.
        Job& read = jobs_[id];
        read.state = read.state == State::Dropped ? State::Free : State::Done;
        if (read.state == State::Done) read.result = std::move(result);
        changed_.notify_all();
    }
}

}  // namespace engine
