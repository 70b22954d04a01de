#include "autoplay/Beat.h"

#include <algorithm>
#include <cmath>

#include "autoplay/Pilot.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Raycast.h"

namespace autoplay {

namespace {

constexpr int kRounds = 3;           // how far ahead a pause is looked for
constexpr float kSampleStep = 1.0f;  // spacing of the places checked along the stretch
constexpr float kSlack = 1.5f;       // how far off where she was placed she may be
constexpr float kNotices = 10.0f;    // her reach of 7 and a margin: nearer than this matters
constexpr float kAround = 6.0f;      // nearer than this she may round the corner at once
constexpr float kHerEyes = 1.6f, kBodyMiddle = 1.0f;
constexpr uint32_t kSolids = 1;      // layer 0: walls, furniture, closed doors
// Her pace and pauses are known only roughly: the stretch she may be on runs from a
// slow walker with long pauses to a quick one with short pauses.
// The slow one may still stand at a stop she was seen just past.
constexpr Beat::Walker kSlow{0.985f, 1.02, 0.2, kSlack};
constexpr Beat::Walker kQuick{1.015f, 0.98, 0.0, 0.0f};

glm::vec3 Floor(engine::NavigationSystem* nav, const glm::vec3& p) { return nav->NearestPoint(p).value_or(p); }

// Room for the legs of a beat: a way through the building turns some ten times at most;
// a longer one grows the lists once.
constexpr size_t kCornersPerLeg = 16;

}  // namespace

void Beat::Reserve(size_t stops) {
    stopsAt_.reserve(stops);
    corners_.reserve(kCornersPerLeg);
    points_.reserve((stops + 1) * kCornersPerLeg);
    along_.reserve(stops + 1);
    stops_.reserve(stops);
    pauses_.reserve(1 + kRounds * stops);
}

void Beat::Lay(engine::Engine& engine, const glm::vec3& start, double leadIn, const std::vector<Stop>& loop) {
    points_.clear();
    pauses_.clear();
    stops_.clear();
    auto* nav = engine.GetSystem<engine::NavigationSystem>();
    if (!nav || loop.empty()) return;
    std::vector<glm::vec3>& stops = stopsAt_;
    std::vector<glm::vec3>& corners = corners_;
    stops.clear();
    for (const Stop& stop : loop) {
        engine::GameObject* point = engine.FindByName(stop.point);
        if (!point) return;
        stops.push_back(Floor(nav, point->transform.Position()));
    }
    auto add = [this](const glm::vec3& p) {
        float s = points_.empty() ? 0.0f : points_.back().s + glm::distance(points_.back().at, p);
        points_.push_back({p, s});
    };
    auto leg = [&](const glm::vec3& from, const glm::vec3& to) {
        if (!nav->FindPath(from, to, corners) || corners.empty()) corners.assign({from, to});
        for (size_t i = 1; i < corners.size(); ++i) add(corners[i]);
    };
    add(Floor(nav, start));
    leg(points_.back().at, stops[0]);
    leadIn_ = points_.back().s;
    for (size_t i = 1; i <= stops.size(); ++i) leg(stops[i - 1], stops[i % stops.size()]);
    round_ = std::max(points_.back().s - leadIn_, 1.0f);
    // The pauses, unrolled round after round, at the stops' places along the beat.
    std::vector<float>& along = along_;
    along.assign(1, leadIn_);
    for (size_t i = 1, p = 0; i < stops.size(); ++i) {
        while (p + 1 < points_.size() && glm::distance(points_[p].at, stops[i]) > 1e-3f) ++p;
        along.push_back(points_[p].s);
    }
    along.push_back(leadIn_ + round_);
    for (size_t i = 0; i < loop.size(); ++i) stops_.push_back({loop[i].point, along[i]});
    // What of a leg's time the walk there does not take, she stands at its stop.
    auto pause = [](double leg, float length) { return std::max(0.0, leg - double(length) / kPace); };
    pauses_.push_back({leadIn_, pause(leadIn, leadIn_)});
    for (int r = 0; r < kRounds; ++r)
        for (size_t i = 1; i <= loop.size(); ++i)
            pauses_.push_back({along[i] + float(r) * round_, pause(loop[i % loop.size()].leg, along[i] - along[i - 1])});
}

void Beat::StartsAt(double now, double wait, const std::string& stop) {
    anchor_ = 0.0f;
    for (const auto& [name, along] : stops_)
        if (name == stop) anchor_ = along;
    anchorAt_ = now;
    anchorWait_ = wait;
}

float Beat::Wrap(float s) const {
    if (s <= leadIn_) return std::max(s, 0.0f);
    // Within the first two rounds the remainder is a subtraction, as exact as fmod's.
    float along = s - leadIn_;
    if (along >= round_) along = along < 2.0f * round_ ? along - round_ : std::fmod(along, round_);
    return leadIn_ + along;
}

glm::vec3 Beat::PointAt(float s, size_t& next) const {
    s = Wrap(s);
    // The first sample at or past s: onward from the last one found while s goes on, else
    // looked for afresh.
    if (next <= points_.size() && (next == 0 || points_[next - 1].s < s)) {
        while (next < points_.size() && points_[next].s < s) ++next;
    } else {
        next = size_t(std::lower_bound(points_.begin(), points_.end(), s,
                                       [](const Sample& a, float v) { return a.s < v; }) -
                      points_.begin());
    }
    if (next == 0) return points_.front().at;
    if (next == points_.size()) return points_.back().at;
    const Sample& b = points_[next];
    const Sample& a = points_[next - 1];
    float f = b.s > a.s ? (s - a.s) / (b.s - a.s) : 0.0f;
    return glm::mix(a.at, b.at, f);
}

float Beat::Advance(double dt, const Walker& walker) const {
    float s = anchor_;
    double left = dt - anchorWait_ * walker.pauseScale;
    if (left <= 0.0) return s;
    const float pace = walker.paceScale * kPace;
    for (const auto& [at, pause] : pauses_) {
        if (at <= s - walker.pausedBehind) continue;
        double walk = std::max(at - s, 0.0f) / pace;
        if (walk >= left) return s + float(left) * pace;
        left -= walk + pause * walker.pauseScale + walker.pauseExtra;
        s = std::max(s, at);
        if (left <= 0.0) return s;
    }
    return s + float(left) * pace;
}

void Beat::Interval(double t, float& lo, float& hi) const {
    double dt = t - anchorAt_;
    lo = Advance(dt, kSlow) - kSlack;
    hi = Advance(dt, kQuick) + kSlack;
}

// She notices a body only in her reach and in her sight: from a little way off, a wall
// between her and the place keeps it clear.
bool Beat::Hidden(engine::Engine& engine, const glm::vec3& point, const glm::vec3& her) {
    glm::vec3 eye = her + glm::vec3(0.0f, kHerEyes, 0.0f), body = point + glm::vec3(0.0f, kBodyMiddle, 0.0f);
    glm::vec3 to = body - eye;
    float length = glm::length(to);
    return engine::OnlookerRayBlocked(engine, eye, to / length, length, length - 0.3f, kSolids);
}

float Beat::FloorClearance(const glm::vec3& point, double t, float below, std::vector<Doubt>& doubts) const {
    if (!Laid()) return std::min(below, 1e9f);
    float lo, hi;
    Interval(t, lo, hi);
    // Unseen for a whole round: she may be anywhere on it.
    if (hi - lo >= round_) lo = leadIn_, hi = leadIn_ + round_;
    // She is as far as across the floor but from kAround to kNotices off, where a ray decides.
    float best = below;
    auto take = [&](const glm::vec3& her) {
        float d = Pilot::FloorDistance(point, her);
        if (d < kAround || d >= kNotices) best = std::min(best, d);
        else if (d < below) doubts.push_back({point, her, d});
    };
    size_t next = kAfresh;
    for (float s = lo; s < hi; s += kSampleStep) take(PointAt(s, next));
    take(PointAt(hi, next));
    return best;
}

float Beat::Settle(engine::Engine& engine, std::vector<Doubt>& doubts, float least) {
    // A doubt lowers the least only to its distance when she could see from there, else to
    // kNotices: once the next is no nearer than the least, none can.
    std::sort(doubts.begin(), doubts.end(), [](const Doubt& a, const Doubt& b) { return a.distance < b.distance; });
    for (const Doubt& doubt : doubts) {
        if (doubt.distance >= least) break;
        least = Hidden(engine, doubt.point, doubt.her) ? std::min(least, kNotices) : doubt.distance;
    }
    return least;
}

glm::vec3 Beat::Likely(double t) const {
    float lo, hi;
    Interval(t, lo, hi);
    size_t next = kAfresh;
    return PointAt(0.5f * (lo + hi), next);
}

void Beat::SeenAt(const glm::vec3& where, double now) {
    if (!Laid()) return;
    float lo, hi;
    Interval(now, lo, hi);
    auto expected = [&](float s) {
        for (int r = 0; r < kRounds; ++r) {
            float u = s + float(r) * round_;
            if (s > leadIn_ || r == 0)
                if (u >= lo - 5.0f && u <= hi + 5.0f) return true;
        }
        return false;
    };
    // The nearest place on the beat, those where she was thought to be first.
    float bestScore = 1e9f, bestS = anchor_;
    for (size_t i = 1; i < points_.size(); ++i) {
        glm::vec3 a = points_[i - 1].at, b = points_[i].at, ab = b - a;
        float len2 = glm::dot(ab, ab);
        float f = len2 > 1e-6f ? std::clamp(glm::dot(where - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        float s = points_[i - 1].s + f * (points_[i].s - points_[i - 1].s);
        float score = glm::distance(where, a + f * ab) + (expected(s) ? 0.0f : 3.0f);
        if (score < bestScore) bestScore = score, bestS = s;
    }
    anchor_ = bestS;
    anchorAt_ = now;
    anchorWait_ = 0.0;
}

}  // namespace autoplay
