#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Trace.h"

namespace engine {
class Engine;
}

namespace autoplay {

class Autoplay;

// What a designer reads after a bot's game: the time each phase began, the
// deaths and where they came, the mines laid and the hits, the hearts, the
// faults. It watches the trace as the game writes it, keeping none of it.
class PlaySummary : public engine::TraceObserver {
public:
    PlaySummary(engine::Engine& engine, const Autoplay& bot);
    ~PlaySummary() override;
    void OnTrace(std::string_view kind, engine::TraceFields fields) override;

    struct Death {
        double at;
        glm::vec3 where;
    };
    const std::vector<Death>& Deaths() const { return deaths_; }
    int Hits() const { return hits_; }
    int Hearts() const { return hearts_; }
    int Faults() const { return faults_; }
    bool Ended() const { return endedAt_ >= 0.0; }
    // The report, several lines, the seed first.
    std::string Text() const;

private:
    engine::Engine& engine_;
    const Autoplay& bot_;
    std::vector<Death> deaths_;
    int hits_ = 0;
    int hearts_ = 0;
    int faults_ = 0;
    double endedAt_ = -1.0;
};

}  // namespace autoplay
