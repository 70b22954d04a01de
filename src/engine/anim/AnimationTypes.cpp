#include "engine/anim/AnimationTypes.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

void RegisterAnimationTypes(Registry& registry) {
    registry.Add<Animator>("Animator").Field("controller", &Animator::controller);
}

void AddAnimationSystem(Engine& engine) {
    engine.AddSystem<AnimationSystem>(engine.GetContent().Dir() + "/animations");
}

}  // namespace engine
