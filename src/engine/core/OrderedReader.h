#pragma once
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/ThreadPriority.h"

namespace engine {

// Reads things by name ahead of need (sounds, pictures), one after another in
// the order asked for, on one thread of the lowest priority, so that reading
// them takes only the time the frames leave free. Taking one not begun reads
// it at once on the taking thread; one being read is waited for. Destruction
// stops the read under way (the read function sees `cancel` set).
template <class Result>
class OrderedReader {
public:
    using Read = std::function<Result(const std::string& name, const std::atomic<bool>* cancel)>;
    explicit OrderedReader(Read read) : read_(std::move(read)) {}
    ~OrderedReader() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    OrderedReader(const OrderedReader&) = delete;
    OrderedReader& operator=(const OrderedReader&) = delete;

    // Queues `name` unless it is queued, being read or read and not taken yet.
    void Queue(const std::string& name) { Enqueue(name, false); }
    // Queues `name` (or moves it, if queued) to be read next, after the read under way.
    void QueueFirst(const std::string& name) { Enqueue(name, true); }
    bool Has(const std::string& name) const {
        std::lock_guard lock(mutex_);
        return slots_.count(name) != 0;
    }
    bool Done(const std::string& name) const {
        std::lock_guard lock(mutex_);
        auto it = slots_.find(name);
        return it != slots_.end() && it->second.result;
    }
    // The result of a name that Has(); the reader forgets it.
    Result Take(const std::string& name) {
        std::unique_lock lock(mutex_);
        Slot& slot = slots_.at(name);
        if (!slot.reading && !slot.result) {
            queued_.erase(std::find(queued_.begin(), queued_.end(), name));
            ReadInto(slot, name, lock, nullptr);
        }
        changed_.wait(lock, [&] { return slot.result.has_value(); });
        Result result = std::move(*slot.result);
        slots_.erase(name);
        return result;
    }

    // The result of a name that Has(), read by the reader thread in its turn while the
    // caller waits, so that the caller allocates nothing for it; the reader forgets it.
    Result Await(const std::string& name) {
        std::unique_lock lock(mutex_);
        Slot& slot = slots_.at(name);
        changed_.wait(lock, [&] { return slot.result.has_value(); });
        Result result = std::move(*slot.result);
        slots_.erase(name);
        return result;
    }

    // Waits until everything queued has been read (a benchmark's warm-up).
    void WaitForAll() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] {
            if (!queued_.empty()) return false;
            for (const auto& [name, slot] : slots_)
                if (slot.reading && !slot.result) return false;
            return true;
        });
    }

private:
    struct Slot {
        bool reading = false;
        std::optional<Result> result;
    };
    void Enqueue(const std::string& name, bool first) {
        {
            std::lock_guard lock(mutex_);
            if (!slots_.try_emplace(name).second) {
                auto it = first ? std::find(queued_.begin(), queued_.end(), name) : queued_.end();
                if (it == queued_.end()) return;  // being read, read, or staying where it is
                queued_.erase(it);
            }
            if (first)
                queued_.push_front(name);
            else
                queued_.push_back(name);
            if (!thread_.joinable()) thread_ = std::thread(&OrderedReader::Run, this);
        }
        changed_.notify_all();
    }
    // Called with `lock` held; releases it while reading.
    void ReadInto(Slot& slot, const std::string& name, std::unique_lock<std::mutex>& lock,
                  const std::atomic<bool>* cancel) {
        slot.reading = true;
        lock.unlock();
        Result result = read_(name, cancel);
        lock.lock();
        slot.result = std::move(result);
        changed_.notify_all();
    }
    void Run() {
        LowerThisThreadsPriority();
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return closing_ || !queued_.empty(); });
            if (closing_) return;
            std::string name = std::move(queued_.front());
            queued_.pop_front();
            ReadInto(slots_.at(name), name, lock, &closing_);
        }
    }

    Read read_;
    mutable std::mutex mutex_;  // guards everything below
    std::condition_variable changed_;
    std::atomic<bool> closing_{false};
    std::map<std::string, Slot, std::less<>> slots_;
    std::deque<std::string> queued_;  // first asked first
    std::thread thread_;              // started by the first Queue
};

}  // namespace engine
