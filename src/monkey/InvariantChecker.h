#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/core/Handle.h"

namespace engine {
class Engine;
}

// What must hold in every frame of any run of the shipped game, checked after
// each frame:
//   "one section"       during play (once the level start switched the building's
//                       sections) exactly one of the three is active
//   "no negative counter"  the inventory's cassettes, talismans and hearts and the
//                       story director's death count are never below 0
//   "one Mireva"        at most one object tagged "Conejo" (the story replaces her
//                       within a frame: the old one is gone by the frame's end)
//   "player in the building"  during play the body stands above the level's lowest
//                       point and inside its extent (the level scene's objects), with a margin
//   "no content fault"  nothing is reported as a content fault
//   "restart count"     each load of the launch scene (a restart, or a new run after
//                       a quit) leaves as many objects as the first one did
//   "memory flat"       the heap in use at each load of the launch scene stays within
//                       a bound of what it was at the second (the first after a full
//                       round, when the caches are warm)
// The first broken one is reported with the frame and the state.
class InvariantChecker {
public:
    // The heap growth past the second launch load that counts as memory not flat.
    static constexpr size_t kMemoryGrowthBytes = 48u << 20;
    // How far outside the level's extent (and below its lowest point) the body may be.
    static constexpr float kMargin = 1.0f;

    struct Broken {
        std::string invariant;
        std::string detail;
        uint64_t frame = 0;
        std::string state;
        std::string ToString() const;
    };

    // `liveBytes` measures the heap in use (MemoryMeter::LiveHeapBytes by default).
    explicit InvariantChecker(std::function<size_t()> liveBytes = {});

    // Checks `engine` after a frame. An engine other than the last one is a new run,
    // whose first launch load counts like the first ever.
    std::optional<Broken> AfterFrame(engine::Engine& engine);

    uint64_t Checks() const { return checks_; }
    // Launch loads within a run after its first: the game's restarts.
    uint64_t Restarts() const { return restarts_; }
    // Level starts seen: how often play began.
    uint64_t LevelStarts() const { return levelStarts_; }

private:
    std::optional<std::string> Sections(engine::Engine& engine);
    std::optional<std::string> Counters(engine::Engine& engine);
    std::optional<std::string> Mirevas(engine::Engine& engine);
    std::optional<std::string> PlayerPlace(engine::Engine& engine);
    std::optional<std::string> Faults(engine::Engine& engine);
    // A new load of the launch scene: the restart count and the heap compared.
    std::optional<Broken> LaunchLoad(engine::Engine& engine);
    // Watches the level start: a new one marks the level's extent and the section switches before play.
    void WatchLevel(engine::Engine& engine);
    bool InPlay(engine::Engine& engine) const;
    std::string State(engine::Engine& engine) const;

    std::function<size_t()> liveBytes_;
    const engine::Engine* engine_ = nullptr;
    engine::ObjectHandle master_;
    engine::ObjectHandle levelStart_;
    size_t sectionsBeforePlay_ = 0;
    glm::vec3 levelMin_{0.0f}, levelMax_{0.0f};
    uint64_t checks_ = 0;
    uint64_t restarts_ = 0;
    uint64_t levelStarts_ = 0;
    uint64_t launchLoads_ = 0;      // of every run
    uint64_t runLaunchLoads_ = 0;   // of the current engine
    size_t freshObjects_ = 0;
    size_t warmBytes_ = 0;
};
