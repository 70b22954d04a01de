/*
 * Gathers the events of a bot's game and writes them up as text. The constructor registers the
 * object as the trace's observer and the destructor clears that again, so the engine must outlive
 * it. In between, OnTrace sorts events by kind into counters and a list of deaths, and Text joins
 * these with the phases, mines and step the bot reports when asked.
 */
#include "autoplay/PlaySummary.h"

#include <algorithm>
#include <cstdio>

#include "autoplay/Autoplay.h"
#include "engine/core/Engine.h"

namespace autoplay {

namespace {

// Null when the event carries no such field, which OnTrace checks before reading the value.
const engine::TraceValue* Field(engine::TraceFields fields, std::string_view key) {
    for (const engine::TraceField& f : fields)
        if (f.key == key) return &f.value;
    return nullptr;
}

}  // namespace

PlaySummary::PlaySummary(engine::Engine& engine, const Autoplay& bot) : engine_(engine), bot_(bot) {
    deaths_.reserve(64);
    engine_.GetTrace().SetObserver(this);
}

PlaySummary::~PlaySummary() { engine_.GetTrace().SetObserver(nullptr); }

void PlaySummary::OnTrace(std::string_view kind, engine::TraceFields fields) {
    double now = engine_.GetTime().time;
    if (kind == "kill") {
        engine::GameObject* body = engine_.FindWithTag("Player");
        // A death with no player object to be found still counts, placed at the origin.
        deaths_.push_back({now, body ? body->transform.Position() : glm::vec3(0.0f)});
    } else if (kind == "mine_exploded") {
        ++hits_;
    } else if (kind == "heart") {
        // Counts of 2, 3 and 1 in turn leave hearts_ at 3.
        if (const auto* count = Field(fields, "count")) hearts_ = std::max(hearts_, int(count->Number()));
    } else if (kind == "fault") {
        ++faults_;
    } else if (kind == "door") {
        const auto* action = Field(fields, "action");
        // Only the first ending sets the time: endedAt_ starts at -1, and Ended() goes by its
        // sign.
        if (action && action->Text() == "ending" && endedAt_ < 0.0) endedAt_ = now;
    }
}

std::string PlaySummary::Text() const {
    std::string out;
    // Used again for each piece of the report. snprintf cuts what does not fit, so a very long
    // name loses its tail and the newline after it.
    char line[160];
    std::snprintf(line, sizeof line, "seed %llu\nautoplay: phases (game seconds)\n",
                  static_cast<unsigned long long>(engine_.GetRandom().SeedValue()));
    out += line;
    for (const Autoplay::Phase& phase : bot_.Phases()) {
        // Names are padded to ten characters, so that the times line up.
        std::snprintf(line, sizeof line, "  %-10s %7.1f\n", phase.name.c_str(), phase.at);
        out += line;
    }
    if (Ended()) std::snprintf(line, sizeof line, "  %-10s %7.1f (the exit door)\n", "ending", endedAt_);
    else std::snprintf(line, sizeof line, "  ending     not reached\n");
    out += line;
    std::snprintf(line, sizeof line, "deaths: %zu\n", deaths_.size());
    out += line;
    for (const Death& d : deaths_) {
        std::snprintf(line, sizeof line, "  at %.1f s, at (%.1f, %.1f, %.1f)\n", d.at, d.where.x, d.where.y, d.where.z);
        out += line;
    }
    std::snprintf(line, sizeof line, "mines laid: %d, hits: %d\nhearts: %d (most at once)\nfaults: %d\nstopped at step: %s\n",
                  bot_.MinesLaid(), hits_, hearts_, faults_, bot_.Finished() ? "none, the game restarted" : bot_.StepName().c_str());
    out += line;
    return out;
}

}  // namespace autoplay
