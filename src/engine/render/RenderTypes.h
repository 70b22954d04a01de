#pragma once

namespace engine {
class Registry;

// MeshRenderer, Light and Camera.
void RegisterRenderTypes(Registry& registry);
}  // namespace engine
