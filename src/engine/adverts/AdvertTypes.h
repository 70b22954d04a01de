#pragma once

namespace engine {
class Engine;

// The advert service, before the widgets take the input.
void AddAdvertSystem(Engine& engine);
// Its drawing, after the widgets fill the interface's draw list.
void AddAdvertOverlay(Engine& engine);
}  // namespace engine
