/*
 * Links a body to the physics world: enabling looks the world up and joins it, and the later calls
 * reach it through the kept pointer. Forces only add up in three pending sums, one per mode, so
 * several calls before a step combine.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::OnEnable() {
    world_ = engine().GetSystem<PhysicsWorld>();
    if (world_) world_->Add(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Setting the same mode again returns here, so the world hears only of real changes.
    if (isKinematic == kinematic) return;
    isKinematic = kinematic;
    if (world_) world_->BodyModeChanged(*this);
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        case ForceMode::Impulse: pendingImpulse_ += force; break;
        case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
    }
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (detectCollisions_ == detect) return;
    detectCollisions_ = detect;
    if (world_) world_->BodyModeChanged(*this);
}

glm::vec3 Rigidbody::Velocity() const { return world_ ? world_->VelocityOf(*this) : glm::vec3(0.0f); }

}  // namespace engine
