/*
 * Keeps the lists of renderers and lights that drawing walks through. Join notes a renderer's
 * index in it, Leave uses that index to put a null there, and CloseGaps later packs the list and
 * renews the indices.
 */
#include "engine/render/RenderScene.h"

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void RenderScene::OnSceneLoaded(Engine& engine, const Prototype&) {
    size_t renderers = 0, lights = 0;
    for (const GameObject* object : engine.AllObjects())
        for (const auto& component : object->Components()) {
            renderers += dynamic_cast<const MeshRenderer*>(component.get()) != nullptr;
            lights += dynamic_cast<const Light*>(component.get()) != nullptr;
        }
    CloseGaps();
    renderers_.reserve(renderers);
    lights_.reserve(lights);
}

void RenderScene::Join(MeshRenderer* r) {
    CloseGaps();
    r->listedAt_ = renderers_.size();
    renderers_.push_back(r);
}

void RenderScene::Leave(MeshRenderer* r) {
    // Nothing moves here, so the indices of the others stay right. Call it once per Join.
    renderers_[r->listedAt_] = nullptr;
    ++gaps_;
}

void RenderScene::CloseGaps() {
    if (gaps_ == 0) return;
    size_t kept = 0;
    // Packs in place: [A, null, C] becomes [A, C], and C's index goes from 2 to 1. `kept` never
    // passes the read position, so no unread entry is overwritten.
    for (MeshRenderer* r : renderers_)
        if (r) {
            r->listedAt_ = kept;
            renderers_[kept++] = r;
        }
    renderers_.resize(kept);
    gaps_ = 0;
}

}  // namespace engine
