/*
 * Ties a component's life and its movement orders to the NavigationSystem, which does the walking.
 * Most calls pass straight on, while destinations are only stored here and collected by the
 * system's next physics step.
 */
#include "engine/nav/NavAgent.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavAgent::OnEnable() {
    system_ = engine().GetSystem<NavigationSystem>();
    if (system_) system_->Add(*this);
}

void NavAgent::OnDisable() {
    if (system_) system_->Remove(*this);
}

void NavAgent::SetDestination(glm::vec3 destination) {
    // Only a first destination is marked pending; OnPhysics notices later ones by their distance
    // from requested_.
    if (!hasDestination_) requestPending_ = true;
    destination_ = destination;
    hasDestination_ = true;
}

void NavAgent::SetSpeed(float value) {
    if (value == speed) return;
    speed = value;
    if (system_) system_->ParametersChanged(*this);
}

void NavAgent::Stop() {
    stopped_ = true;
    if (system_) system_->Halt(*this);
}

void NavAgent::Resume() {
    if (!stopped_) return;
    stopped_ = false;
    // Halt dropped the crowd's target, so a destination still set has to be requested again.
    requestPending_ = hasDestination_;
}

float NavAgent::RemainingDistance() const { return system_ ? system_->RemainingDistance(*this) : 0.0f; }

void NavAgent::Warp(glm::vec3 position) {
    transform().SetPosition(position);
    if (system_) system_->Warp(*this);
}

glm::vec3 NavAgent::Velocity() const { return system_ ? system_->VelocityOf(*this) : glm::vec3(0.0f); }

}  // namespace engine
