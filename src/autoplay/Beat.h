#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace autoplay {

// Her beat as the walkthrough describes it: the patrol points she walks round at a
// walking pace, and how long she takes from one to the next, pauses included. The bot
// keeps in mind where on it she may be by now, from where it last saw her (or where
// she is known to appear), as a stretch of the beat that grows the longer she goes unseen.
class Beat {
public:
    struct Stop {
        std::string point;  // the patrol point's object name
        double leg;         // seconds from setting off for it to setting off from it
    };
    static constexpr float kPace = 2.0f;  // her walking speed

    // Makes room for a beat of `stops` stops, so that laying it in play allocates nothing.
    void Reserve(size_t stops);
    // Lays the beat along the navigation mesh from `start` to the first stop (`leadIn`
    // seconds from setting off at the start to setting off from there) and then round the
    // stops for good, the last leading back to the first.
    void Lay(engine::Engine& engine, const glm::vec3& start, double leadIn, const std::vector<Stop>& loop);
    bool Laid() const { return !points_.empty(); }
    // She stands at `now` at the beat's start, or at the stop named `stop`, and sets off
    // `wait` seconds later.
    void StartsAt(double now, double wait, const std::string& stop = {});
    // She was seen at `where` at `now`.
    void SeenAt(const glm::vec3& where, double now);
    // A place of hers from which whether she could see `point` takes a ray to tell.
    struct Doubt {
        glm::vec3 point, her;
        float distance;  // across the floor
    };
    // The least distance across the floor from `point` to anywhere she may be at time `t`
    // (a storey apart counts as far; a place she could not see counts as out of her reach),
    // or `below` when that is less, in two halves, so that many places can be weighed before
    // any ray is cast: the least distance to the places of her stretch that need no ray, the
    // others nearer than `below` added to `doubts`; then that lowered by the doubts she could
    // see from, nearest first, while one could lower it. Settling the doubts of several places
    // at once gives the least of their clearances.
    float FloorClearance(const glm::vec3& point, double t, float below, std::vector<Doubt>& doubts) const;
    static float Settle(engine::Engine& engine, std::vector<Doubt>& doubts, float least);
    // The middle of where she may be at time `t`.
    glm::vec3 Likely(double t) const;

    // How a walker along the beat goes: `paceScale` times her pace, pauses `pauseScale`
    // times as long plus `pauseExtra` seconds, still in the pause of a stop up to
    // `pausedBehind` behind.
    struct Walker {
        float paceScale;
        double pauseScale, pauseExtra;
        float pausedBehind;
    };

private:
    struct Sample {
        glm::vec3 at;
        float s;  // length along the beat
    };
    // How far along the beat she is `dt` seconds after the anchor, walking as `walker`.
    float Advance(double dt, const Walker& walker) const;
    // `next`: the sample found for the last place asked about, or kAfresh; set to this one's.
    glm::vec3 PointAt(float s, size_t& next) const;
    static constexpr size_t kAfresh = size_t(-1);
    // A wall stands between her eyes at `her` and the body at `point`.
    static bool Hidden(engine::Engine& engine, const glm::vec3& point, const glm::vec3& her);
    float Wrap(float s) const;  // past the lead-in, round the loop
    void Interval(double t, float& lo, float& hi) const;

    std::vector<Sample> points_;  // lead-in and one round of the loop
    std::vector<std::pair<float, double>> pauses_;  // where along the beat, how long
    std::vector<std::pair<std::string, float>> stops_;  // each stop's place along the first round
    // Lay's working lists, kept for their room: the stops on the floor, a leg's corners,
    // each stop's place along the beat.
    std::vector<glm::vec3> stopsAt_, corners_;
    std::vector<float> along_;
    float leadIn_ = 0.0f, round_ = 0.0f;
    // Where she was last placed, when, and for how long she stood there from then.
    float anchor_ = 0.0f;
    double anchorAt_ = 0.0, anchorWait_ = 0.0;
};

}  // namespace autoplay
