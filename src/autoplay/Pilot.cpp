/*
 * Turns a goal into joystick and view input, one step per call. WalkTo plans a list of corners,
 * moves on through them as the body comes near, and hands the current one to Steer; StepToward
 * goes to Steer without a plan. Steer also watches for a body that makes no headway, and then
 * sidesteps and drops the plan, so that the next WalkTo makes a new one.
 */
#include "autoplay/Pilot.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/nav/NavigationSystem.h"

namespace autoplay {

namespace {

constexpr double kReplanSeconds = 1.0;
constexpr double kStuckSeconds = 1.0;
constexpr float kStuckDistance = 0.3f;
constexpr float kStorey = 2.0f;

}  // namespace

// Points 3 apart across the floor and 2.5 in height give 103, while a height difference of up to 2
// adds nothing.
float Pilot::FloorDistance(const glm::vec3& a, const glm::vec3& b) {
    float flat = glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    return std::abs(a.y - b.y) > kStorey ? flat + 100.0f : flat;
}

void Pilot::Plan(engine::Engine& engine, const glm::vec3& from, const glm::vec3& goal) {
    goal_ = goal;
    planned_ = true;
    plannedAt_ = engine.GetTime().time;
    auto* nav = engine.GetSystem<engine::NavigationSystem>();
    // Without a path the goal becomes the only corner, so the body heads straight for it and
    // corners_ is not empty when WalkTo indexes it.
    if (!nav || !nav->FindPath(from, goal, corners_)) {
        corners_.clear();
        corners_.push_back(goal);
    }
    // The first corner is where the body stands.
    corner_ = corners_.size() > 1 ? 1 : 0;
}

bool Pilot::WalkTo(engine::Engine& engine, const glm::vec3& goal, float near) {
    engine::GameObject* body = index_.FindWithTag("Player");
    if (!body) return false;
    glm::vec3 at = body->transform.Position();
    if (FloorDistance(at, goal) <= near) return true;
    double now = engine.GetTime().time;
    // goal_ is the goal last planned for, so small moves add up until they pass 0.5.
    if (!planned_ || glm::distance(goal, goal_) > 0.5f || now - plannedAt_ > kReplanSeconds) Plan(engine, at, goal);
    while (corner_ + 1 < corners_.size() && FloorDistance(at, corners_[corner_]) < 0.35f) ++corner_;
    Steer(engine, at, corners_[corner_]);
    return false;
}

void Pilot::StepToward(engine::Engine& engine, const glm::vec3& point) {
    engine::GameObject* body = index_.FindWithTag("Player");
    if (body) Steer(engine, body->transform.Position(), point);
}

void Pilot::Steer(engine::Engine& engine, const glm::vec3& from, const glm::vec3& toward) {
    engine::GameObject* body = index_.FindWithTag("Player");
    glm::vec3 way = toward - from;
    way.y = 0.0f;
    // A point straight above or below gives no direction, and normalizing a zero vector would give
    // NaN.
    if (glm::length(way) < 1e-3f) return;
    way = glm::normalize(way);
    if (eyeOn_) thumb_.TurnTowards(engine, *eyeOn_, 3.0f);
    else thumb_.TurnToHeading(engine, glm::degrees(std::atan2(way.x, way.z)), 0.0f);
    // The joystick points the way relative to where the body faces.
    glm::vec3 forward = body->transform.Forward(), right = body->transform.Right();
    forward.y = right.y = 0.0f;
    // A way straight ahead of the body gives (0, 1), one straight behind it (0, -1).
    glm::vec2 stick(glm::dot(way, glm::normalize(right)), glm::dot(way, glm::normalize(forward)));
    double now = engine.GetTime().time;
    if (now - lastCheck_ > kStuckSeconds) {
        // Less than 0.3 covered since the last check starts 0.6 seconds of sidestepping, to the
        // other side each time.
        if (glm::distance(from, lastPlace_) < kStuckDistance) {
            sidestepUntil_ = now + 0.6;
            sidestep_ = -sidestep_;
            planned_ = false;
        }
        lastPlace_ = from;
        lastCheck_ = now;
    }
    if (now < sidestepUntil_) stick = glm::vec2(sidestep_, -0.3f);
    // The sidestep (1, -0.3) is 1.04 long and becomes about (0.96, -0.29).
    if (glm::length(stick) > 1.0f) stick = glm::normalize(stick);
    engine.GetInput().SetMoveAxis(stick);
}

}  // namespace autoplay
