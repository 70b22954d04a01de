/*
 * Compares the engine's state with a fixed list of rules after a frame and returns the first one
 * broken, with a text snapshot of the state. AfterFrame first lets WatchLevel note a new level
 * start, because the section and player checks depend on the extent and trace count recorded
 * there. It then runs the per-frame checks, and only if they all pass does it look for a new
 * Master object, which it takes as a load of the launch scene and hands to LaunchLoad. Loads are
 * recognised by a changed object handle, and the baselines for objects and heap outlive a change
 * of engine.
 */
#include "monkey/InvariantChecker.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/Engine.h"
#include "monkey/MemoryMeter.h"
#include "shell/ATCObjs.h"
#include "shell/Master.h"
#include "world/Eventos.h"
#include "world/Inventario.h"

namespace {

// Two decimals per axis; snprintf cuts an overlong text at the buffer's end instead of writing
// past it.
std::string Vec(glm::vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

// 1572864 bytes become "1.5 MiB".
std::string MiB(size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", double(bytes) / (1024.0 * 1024.0));
    return text;
}

// Looked up afresh on each call, so no component pointer is kept across a scene load. Null when
// there is no Master or it lacks a T.
template <class T>
T* OnMaster(engine::Engine& engine) {
    engine::GameObject* master = engine.FindWithTag("Master");
    return master ? master->GetComponent<T>() : nullptr;
}

mireva::ATCObjs* LevelStart(engine::Engine& engine) {
    engine::GameObject* start = engine.FindByName("InicioCarga");
    return start ? start->GetComponent<mireva::ATCObjs>() : nullptr;
}

// Asks for the section's own switch, not its parents'. An empty reference counts as off.
bool Active(const engine::ObjectRef& section) { return section.get() && section.get()->ActiveSelf(); }

}  // namespace

std::string InvariantChecker::Broken::ToString() const {
    return "invariant \"" + invariant + "\" broken at frame " + std::to_string(frame) + ": " + detail + "\n  state: " +
           state;
}

// An empty function is replaced here because calling one would throw std::bad_function_call at the
// first launch load.
InvariantChecker::InvariantChecker(std::function<size_t()> liveBytes)
    : liveBytes_(liveBytes ? std::move(liveBytes) : std::function<size_t()>(MemoryMeter::LiveHeapBytes)) {}

std::optional<InvariantChecker::Broken> InvariantChecker::AfterFrame(engine::Engine& engine) {
    // Handles remembered from another engine must not be compared with this one's, so both are
    // dropped. launchLoads_, freshObjects_ and warmBytes_ stay, which holds a new run to the first
    // run's baselines.
    if (engine_ != &engine) {
        engine_ = &engine;
        master_ = levelStart_ = {};
        runLaunchLoads_ = 0;
    }
    WatchLevel(engine);
    using Check = std::optional<std::string> (InvariantChecker::*)(engine::Engine&);
    const std::pair<const char*, Check> checks[] = {
        {"no content fault", &InvariantChecker::Faults},
        {"one section", &InvariantChecker::Sections},
        {"no negative counter", &InvariantChecker::Counters},
        {"one Mireva", &InvariantChecker::Mirevas},
        {"player in the building", &InvariantChecker::PlayerPlace},
    };
    // The order decides which rule is named when several are broken in one frame, since the first
    // failure returns. checks_ counts the failing check too.
    for (const auto& [name, check] : checks) {
        ++checks_;
        if (auto detail = (this->*check)(engine)) return Broken{name, *detail, engine.GetTime().frame, State(engine)};
    }
    engine::GameObject* master = engine.FindWithTag("Master");
    if (!master || master->Handle() == master_) return std::nullopt;
    // Stored before the comparison, so each load is compared once, even if it turns out broken.
    master_ = master->Handle();
    return LaunchLoad(engine);
}

std::optional<InvariantChecker::Broken> InvariantChecker::LaunchLoad(engine::Engine& engine) {
    // The first load of a run is its start, not a restart: three loads in one engine add two to
    // restarts_.
    if (runLaunchLoads_++ > 0) ++restarts_;
    size_t objects = engine.AllObjects().size();
    size_t bytes = liveBytes_();
    ++launchLoads_;
    // Both comparisons are counted up front, also on loads that only record a baseline.
    checks_ += 2;
    auto broken = [&](const char* name, std::string detail) {
        return Broken{name, std::move(detail), engine.GetTime().frame, State(engine)};
    };
    // The first load sets the count and later ones must match it exactly: after 500 objects, both
    // 499 and 501 are broken.
    if (launchLoads_ == 1) freshObjects_ = objects;
    else if (objects != freshObjects_)
        return broken("restart count", "the launch scene loaded with " + std::to_string(objects) +
                                           " objects; a fresh start has " + std::to_string(freshObjects_));
    // The first load's heap is not compared, and the second sets the baseline. With 100 MiB there,
    // 148 MiB still passes at a later load and anything above it is broken.
    if (launchLoads_ == 2) warmBytes_ = bytes;
    else if (launchLoads_ > 2 && bytes > warmBytes_ + kMemoryGrowthBytes)
        return broken("memory flat", "heap in use " + MiB(bytes) + " at launch load " + std::to_string(launchLoads_) +
                                         ", " + MiB(warmBytes_) + " at the second");
    return std::nullopt;
}

// Does its work once per level start object. The extent is taken at that moment, so objects that
// move later do not widen it.
void InvariantChecker::WatchLevel(engine::Engine& engine) {
    mireva::ATCObjs* start = LevelStart(engine);
    if (!start || start->gameObject().Handle() == levelStart_) return;
    levelStart_ = start->gameObject().Handle();
    ++levelStarts_;
    // Kept as a baseline because the trace may already hold section entries from earlier play;
    // InPlay looks for a count above it.
    sectionsBeforePlay_ = engine.GetTrace().Count("section");
    bool first = true;
    for (engine::GameObject* object : engine.AllObjects()) {
        if (object->Scene() != start->gameObject().Scene()) continue;
        glm::vec3 p = object->transform.Position();
        // The first object seeds both corners. Starting from the old values would mix in the
        // origin or the previous level's extent.
        levelMin_ = first ? p : glm::min(levelMin_, p);
        levelMax_ = first ? p : glm::max(levelMax_, p);
        first = false;
    }
}

bool InvariantChecker::InPlay(engine::Engine& engine) const {
    // With 3 section entries when the level start was first seen, play begins at the fourth.
    return LevelStart(engine) && engine.GetTrace().Count("section") > sectionsBeforePlay_;
}

std::optional<std::string> InvariantChecker::Faults(engine::Engine& engine) {
    if (engine.GetTrace().Count("fault") == 0) return std::nullopt;
    return std::to_string(engine.GetTrace().Count("fault")) + " content fault(s) with the shipped content (on stderr)";
}

std::optional<std::string> InvariantChecker::Sections(engine::Engine& engine) {
    if (!InPlay(engine)) return std::nullopt;
    mireva::ATCObjs* start = LevelStart(engine);
    // Each bool adds 0 or 1, so both no section (0) and overlapping sections (2 or 3) are
    // reported.
    int active = Active(start->patio) + Active(start->salonP1) + Active(start->piso2);
    if (active == 1) return std::nullopt;
    return std::to_string(active) + " sections active during play";
}

std::optional<std::string> InvariantChecker::Counters(engine::Engine& engine) {
    const std::string negative = " is negative: ";
    // Without a Master or the component there is nothing to compare, and that part passes.
    if (auto* inventory = OnMaster<mireva::Inventario>(engine)) {
        const std::pair<const char*, int> counts[] = {
            {"vhs", inventory->vhs}, {"talismanes", inventory->talismanes}, {"corazones", inventory->corazones}};
        for (const auto& [name, value] : counts)
            if (value < 0) return std::string("Inventario.") + name + negative + std::to_string(value);
    }
    auto* director = OnMaster<mireva::Eventos>(engine);
    if (director && director->muertesAD < 0) return "Eventos.muertesAD" + negative + std::to_string(director->muertesAD);
    return std::nullopt;
}

std::optional<std::string> InvariantChecker::Mirevas(engine::Engine& engine) {
    std::vector<engine::GameObject*> found;
    engine.FindAllWithTag("Conejo", found);
    // None at all is allowed; only a second one breaks the rule.
    if (found.size() <= 1) return std::nullopt;
    return std::to_string(found.size()) + " objects tagged \"Conejo\"";
}

std::optional<std::string> InvariantChecker::PlayerPlace(engine::Engine& engine) {
    auto* master = OnMaster<mireva::Master>(engine);
    engine::GameObject* body = master ? master->player.get() : nullptr;
    // A missing or switched-off body passes, as does any frame before play, when the body need not
    // be in its place yet.
    if (!body || !body->ActiveInHierarchy() || !InPlay(engine)) return std::nullopt;
    glm::vec3 p = body->transform.Position();
    glm::vec3 low = levelMin_ - glm::vec3(kMargin), high = levelMax_ + glm::vec3(kMargin);
    // Tested ahead of the general extent so that a fall gets its own message. With the lowest
    // object at y 0 and a margin of 1, y -1 passes and -1.01 is broken.
    if (p.y < low.y) return "the body at " + Vec(p) + " is below the level's lowest point " + Vec(levelMin_);
    if (glm::any(glm::lessThan(p, low)) || glm::any(glm::greaterThan(p, high)))
        return "the body at " + Vec(p) + " is outside the level's extent " + Vec(levelMin_) + " to " + Vec(levelMax_);
    return std::nullopt;
}

// Builds the snapshot from whatever exists at the time, leaving out parts whose objects are
// missing, so it can be called in any scene. The heap is measured again here and may differ
// slightly from the figure in a broken detail.
std::string InvariantChecker::State(engine::Engine& engine) const {
    std::string state = "scenes";
    for (const std::string& scene : engine.Scenes().LoadedScenes()) state += " " + scene;
    if (mireva::ATCObjs* start = LevelStart(engine))
        state += std::string("; sections patio ") + (Active(start->patio) ? "on" : "off") + ", salonP1 " +
                 (Active(start->salonP1) ? "on" : "off") + ", piso2 " + (Active(start->piso2) ? "on" : "off");
    if (auto* inventory = OnMaster<mireva::Inventario>(engine))
        state += "; vhs " + std::to_string(inventory->vhs) + ", talismanes " + std::to_string(inventory->talismanes) +
                 ", corazones " + std::to_string(inventory->corazones);
    if (auto* director = OnMaster<mireva::Eventos>(engine))
        state += "; muertesAD " + std::to_string(director->muertesAD) + ", mireva_vidas " +
                 std::to_string(director->mireva_vidas);
    std::vector<engine::GameObject*> mirevas;
    engine.FindAllWithTag("Conejo", mirevas);
    state += "; Mireva x" + std::to_string(mirevas.size());
    auto* master = OnMaster<mireva::Master>(engine);
    if (engine::GameObject* body = master ? master->player.get() : nullptr)
        state += "; body at " + Vec(body->transform.Position()) + (body->ActiveInHierarchy() ? "" : " (off)");
    state += "; " + std::to_string(engine.AllObjects().size()) + " objects; heap " + MiB(liveBytes_()) + "; time " +
             std::to_string(engine.GetTime().time) + " s";
    return state;
}
