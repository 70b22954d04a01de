/*
 * Joins a volume to the engine's PhysicsWorld on enabling and takes it out on disabling; without a
 * world both do nothing, and AttachedRigidbody answers null.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::OnEnable() {
    world_ = engine().GetSystem<PhysicsWorld>();
    if (world_) world_->Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

TriangleMesh Collider::Surface() const {
    TriangleMesh mesh;
    WriteSurface(mesh);
    return mesh;
}

Rigidbody* Collider::AttachedRigidbody() const { return world_ ? world_->BodyOf(*this) : nullptr; }

}  // namespace engine
