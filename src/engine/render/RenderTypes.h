#pragma once

namespace engine {
class Engine;
class Registry;

// MeshRenderer, Light and Camera.
void RegisterRenderTypes(Registry& registry);
// What every engine needs, window or not: RenderScene (renderers and lights
// taking part), FontCache (the content's fonts, which lay text out) and
// UiDrawList (the interface). Call once at set-up.
void AddRenderSystems(Engine& engine);
}  // namespace engine
