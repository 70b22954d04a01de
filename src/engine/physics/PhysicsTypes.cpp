/*
 * Makes the physics components known to a registry by name, and adds the physics world to an
 * engine as a system. Each component type is added under a string, and the chained Field calls tie
 * further names to its members. The two functions share no state.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/Engine.h"
#include "engine/geometry/MeshData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes(Registry& registry) {
    registry.Add<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size)
        .Field<bool>("isTrigger", &BoxCollider::isTrigger);
    registry.Add<SphereCollider>("SphereCollider")
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius)
        .Field<bool>("isTrigger", &SphereCollider::isTrigger);
    registry.Add<CapsuleCollider>("CapsuleCollider")
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field<bool>("isTrigger", &CapsuleCollider::isTrigger);
    // The check returns nullopt for an empty name, and UnknownShape's answer for any other.
    // MeshCollider looks the name up again when its volume is placed, since code can set `mesh`
    // directly.
    registry.Add<MeshCollider>("MeshCollider")
        .Field("mesh", &MeshCollider::mesh, FieldCheck<std::string>([](const std::string& name) {
            return name.empty() ? std::nullopt : UnknownShape(name);  // empty: the renderer's shape
        }))
        .Field<bool>("isTrigger", &MeshCollider::isTrigger);
    // No range check on mass here: ConfigureBody takes zero or less as 1, so a non-kinematic body
    // given mass 0 weighs 1 and still moves.
    registry.Add<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity);
    registry.Add<CharacterController>("CharacterController")
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("center", &CharacterController::center);
}

void AddPhysicsSystem(Engine& engine) { engine.AddSystem<PhysicsWorld>(engine); }

}  // namespace engine
