/*
 * Ties a drawn component to the engine's RenderScene, which it joins when enabled and leaves when
 * disabled, and hands out its materials by index with a shared plain one to fall back on.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/geometry/MeshData.h"
#include "engine/render/RenderScene.h"

namespace engine {

namespace {
const Material kPlain{};
}

void MeshRenderer::Awake() {
    validMesh_ = FindPrimitive(mesh) != nullptr;
    if (!validMesh_) Fault("unknown mesh '" + mesh + "' (expected " + PrimitiveNames() + ")");
}

// Each Leave must follow a Join, because it clears the slot that Join noted in listedAt_.
void MeshRenderer::OnEnable() { RenderScene::Of(engine()).Join(this); }
void MeshRenderer::OnDisable() { RenderScene::Of(engine()).Leave(this); }

void MeshRenderer::SetMaterial(size_t index, const Material& material) {
    if (index >= materials.size()) {
        Fault("SetMaterial: no material " + std::to_string(index) + " (it has " +
              std::to_string(materials.size()) + ")");
        return;
    }
    materials[index] = material;
}

// The reference points into `materials`, so it must not be held while that list changes size.
const Material& MeshRenderer::GetMaterial(size_t index) const {
    if (index < materials.size()) return materials[index];
    Fault("GetMaterial: no material " + std::to_string(index) + " (it has " + std::to_string(materials.size()) + ")");
    return kPlain;
}

const Material& MeshRenderer::DrawnMaterial() const { return materials.empty() ? kPlain : materials.front(); }

}  // namespace engine
