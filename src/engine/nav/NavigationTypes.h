#pragma once

namespace engine {

class Engine;
class Registry;

// NavMeshSource, NavMeshSettings, NavAgent.
void RegisterNavigationTypes(Registry& registry);
// The navigation system; added before the physics world, so that agents move
// before the volumes follow them.
void AddNavigationSystem(Engine& engine);

}  // namespace engine
