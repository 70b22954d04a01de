#pragma once

namespace engine {
class Engine;
class Registry;

// Registers the engine's own component types (colliders, widgets, lights, ...).
void RegisterEngineTypes(Registry& registry);

// Adds the engine's systems in their frame order; headless runs get no window
// and no sound device.
void AddEngineSystems(Engine& engine, bool headless);
}  // namespace engine
