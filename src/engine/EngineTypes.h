#pragma once

namespace engine {
class Registry;

// Registers the engine's own component types (colliders, widgets, lights, ...).
void RegisterEngineTypes(Registry& registry);
}  // namespace engine
