#pragma once

namespace engine {
class Registry;
}

// Registers every component type of the engine and of the game, so content can name them.
void RegisterAllTypes(engine::Registry& registry);
