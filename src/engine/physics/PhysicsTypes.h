#pragma once

namespace engine {

class Engine;
class Registry;

// Colliders, Rigidbody, CharacterController, and the navigation components.
void RegisterPhysicsTypes(Registry& registry);
// The navigation system, then the physics world (agents move before volumes follow them).
void AddPhysicsSystems(Engine& engine);

}  // namespace engine
