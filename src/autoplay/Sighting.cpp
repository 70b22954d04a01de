/*
 * Decides each frame whether she is in sight, and lets the bot know after a delay. Look asks
 * Visible, which tests range, angle and a ray in turn, and holds a sighting in pending_ until it
 * has lasted kReaction; then it becomes known_.
 */
#include "autoplay/Sighting.h"

#include <cmath>

#include "antagonist/ConejoPatrol.h"
#include "engine/core/Engine.h"
#include "engine/physics/Raycast.h"

namespace autoplay {

namespace {
constexpr uint32_t kSolids = 1;  // layer 0: walls, furniture, closed doors
constexpr float kChest = 1.1f;   // her body's middle above her feet
}  // namespace

bool Sighting::Visible(engine::Engine& engine, glm::vec3& where) {
    engine::GameObject* ghost = index_.FindWithTag("Conejo");
    engine::GameObject* camera = index_.FindWithTag("MainCamera");
    if (!ghost || !camera) return false;
    // Her fallen body after the third blast is no danger.
    if (auto* patrol = patrol_.Of(ghost); patrol && patrol->muerto) return false;
    glm::vec3 eye = camera->transform.Position();
    glm::vec3 target = ghost->transform.Position() + glm::vec3(0.0f, kChest, 0.0f);
    glm::vec3 to = target - eye;
    float distance = glm::length(to);
    if (distance > kRange || distance < 1e-3f) return false;
    glm::vec3 view = camera->transform.Forward();
    // Height is left out, so looking up or down does not narrow the field. The small offset keeps
    // a vertical view from normalizing a zero vector.
    glm::vec2 flatView = glm::normalize(glm::vec2(view.x, view.z) + 1e-6f);
    glm::vec2 flatTo = glm::normalize(glm::vec2(to.x, to.z) + 1e-6f);
    // Rounding can push the dot product just past 1, where acos gives NaN.
    if (glm::degrees(std::acos(glm::clamp(glm::dot(flatView, flatTo), -1.0f, 1.0f))) > kHalfField) return false;
    if (engine::OnlookerRayBlocked(engine, eye, to / distance, distance, distance - 0.8f, kSolids)) return false;
    where = ghost->transform.Position();
    return true;
}

void Sighting::Look(engine::Engine& engine) {
    double now = engine.GetTime().time;
    glm::vec3 where;
    if (Visible(engine, where)) {
        // The time is set only as a sighting starts: seen from 10.0 on, she is known at 10.25, but
        // one hidden frame starts the wait over.
        if (!pending_) pendingSince_ = now;
        pending_ = where;
    } else {
        pending_.reset();
    }
    if (pending_ && now - pendingSince_ >= kReaction) {
        // Renewed each frame she stays in sight, and left standing when she is lost, so SeenAgo
        // grows from then.
        known_ = pending_;
        knownAt_ = now;
    }
}

}  // namespace autoplay
