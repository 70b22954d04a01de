#pragma once
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

struct Time;

// The event trace: one JSON object per observable event, each with `t` (game
// seconds), `frame` and `kind`. Written as JSON Lines to a file when one is
// set, kept in memory when asked (tests), counted by kind for the summary.
class Trace {
public:
    explicit Trace(const Time& time) : time_(time) {}
    ~Trace();

    bool OpenFile(const std::string& path);
    void KeepInMemory(bool keep) { keepInMemory_ = keep; }
    // Physics details (rays, trigger contacts, agent destinations) are traced only when asked.
    void SetPhysicsDetail(bool on) { physicsDetail_ = on; }
    bool PhysicsDetail() const { return physicsDetail_; }

    // Records an event; `fields` is an object whose members are added to t/frame/kind.
    void Emit(std::string_view kind, nlohmann::json fields = nlohmann::json::object());

    const std::vector<nlohmann::json>& Events() const { return events_; }
    size_t Count(std::string_view kind) const;
    // "312 events: 4 log, 2 scene_loaded, ..." for the end of a headless run.
    std::string Summary() const;

private:
    const Time& time_;
    std::FILE* file_ = nullptr;
    bool keepInMemory_ = false;
    bool physicsDetail_ = false;
    std::vector<nlohmann::json> events_;
    std::map<std::string, size_t, std::less<>> counts_;
    size_t total_ = 0;
};

}  // namespace engine
