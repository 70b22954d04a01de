#include "engine/physics/PhysicsTypes.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"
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
    registry.Add<MeshCollider>("MeshCollider")
        .Field("mesh", &MeshCollider::mesh)
        .Field<bool>("isTrigger", &MeshCollider::isTrigger);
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
    registry.Add<NavMeshSource>("NavMeshSource").Field("walkable", &NavMeshSource::walkable);
    registry.Add<NavMeshSettings>("NavMeshSettings")
        .Field("radius", &NavMeshSettings::radius)
        .Field("height", &NavMeshSettings::height)
        .Field("climb", &NavMeshSettings::climb)
        .Field("maxSlope", &NavMeshSettings::maxSlope)
        .Field("cellSize", &NavMeshSettings::cellSize);
    registry.Add<NavAgent>("NavAgent")
        .Field("speed", &NavAgent::speed)
        .Field("acceleration", &NavAgent::acceleration)
        .Field("angularSpeed", &NavAgent::angularSpeed)
        .Field("stoppingDistance", &NavAgent::stoppingDistance)
        .Field("radius", &NavAgent::radius)
        .Field("height", &NavAgent::height);
}

void AddPhysicsSystems(Engine& engine) {
    engine.AddSystem<NavigationSystem>(engine);
    engine.AddSystem<PhysicsWorld>(engine);
}

}  // namespace engine
