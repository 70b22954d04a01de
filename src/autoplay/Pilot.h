#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "autoplay/ObjectIndex.h"
#include "autoplay/Thumb.h"

namespace engine {
class Engine;
}

namespace autoplay {

// Walks the player to a point along the navigation mesh with the joystick,
// turning the view along the way with the thumb.
class Pilot {
public:
    explicit Pilot(const ObjectIndex& index) : index_(index), thumb_(index) { corners_.reserve(64); }

    // Heads for `goal`; true once the body stands within `near` of it (across the
    // floor, on the same storey). Replans when the goal moves or every second.
    bool WalkTo(engine::Engine& engine, const glm::vec3& goal, float near);
    // Walks straight at `point`, off the mesh's edge, up against what stands there.
    void StepToward(engine::Engine& engine, const glm::vec3& point);
    // While walking, keep the view on `point` instead of the way ahead; the joystick still
    // points the way, relative to where the body faces.
    void KeepEyeOn(const glm::vec3& point) { eyeOn_ = point; }
    void EyesAhead() { eyeOn_.reset(); }
    // Forgets the path, so the next walk plans afresh.
    void Reset() { planned_ = false; }
    Thumb& GetThumb() { return thumb_; }

    // Across-the-floor distance, with a storey's height counting as a long way.
    static float FloorDistance(const glm::vec3& a, const glm::vec3& b);

private:
    void Plan(engine::Engine& engine, const glm::vec3& from, const glm::vec3& goal);
    void Steer(engine::Engine& engine, const glm::vec3& from, const glm::vec3& toward);

    const ObjectIndex& index_;
    Thumb thumb_;
    std::vector<glm::vec3> corners_;
    size_t corner_ = 0;  // the corner walked to
    glm::vec3 goal_{0.0f};
    std::optional<glm::vec3> eyeOn_;
    bool planned_ = false;
    double plannedAt_ = 0.0;
    // Being stuck: where the body stood when last checked, and when.
    glm::vec3 lastPlace_{0.0f};
    double lastCheck_ = 0.0;
    double sidestepUntil_ = 0.0;
    float sidestep_ = 1.0f;
};

}  // namespace autoplay
