#pragma once

namespace engine {
class Registry;
}

// Registers every component type of the engine and of the game, so content can
// name them, and the game's input roles with their keys and buttons.
void RegisterAllTypes(engine::Registry& registry);
