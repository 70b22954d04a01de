#pragma once

namespace engine {

class Engine;
class Registry;

// Colliders, Rigidbody, CharacterController.
void RegisterPhysicsTypes(Registry& registry);
// The physics world: bodies, triggers, the character's sweeps.
void AddPhysicsSystem(Engine& engine);

}  // namespace engine
