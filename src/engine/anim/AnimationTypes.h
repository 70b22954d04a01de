#pragma once

namespace engine {
class Engine;
class Registry;

// Registers Animator.
void RegisterAnimationTypes(Registry& registry);
// Adds the AnimationSystem, which applies every enabled Animator's pose in the late phase.
void AddAnimationSystem(Engine& engine);
}  // namespace engine
