#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/System.h"

namespace engine {

class MeshRenderer;
class Light;

// What there is to draw: the renderers and lights taking part right now.
// Components join in OnEnable and leave in OnDisable, so an inactive object or
// a disabled component is simply not here. Needs no window: the renderer reads
// it, and headless tests can too.
class RenderScene : public System {
public:
    // The engine's one instance. AddRenderSystems adds it when the engine is
    // set up; should it be missing it is added here, which must not happen from
    // inside a system hook (the engine is walking its systems then).
    static RenderScene& Of(Engine& engine) {
        if (auto* scene = engine.GetSystem<RenderScene>()) return *scene;
        return engine.AddSystem<RenderScene>();
    }

    // A renderer keeps its place in the list, so that leaving costs no search: it
    // leaves a gap, and the gaps close in one pass, order kept, before the list is
    // read or grows (a removed tree's renderers leave together).
    void Join(MeshRenderer* r);
    void Leave(MeshRenderer* r);
    void Join(Light* l) { lights_.push_back(l); }
    void Leave(Light* l) { Erase(lights_, l); }

    // Room for every renderer and light of the objects loaded so far, so that
    // one shown later (a lamp switched on) joins without growing a list.
    void OnSceneLoaded(Engine& engine, const Prototype& scene) override;

    const std::vector<MeshRenderer*>& Renderers() {
        CloseGaps();
        return renderers_;
    }
    const std::vector<Light*>& Lights() const { return lights_; }

private:
    template <class T>
    static void Erase(std::vector<T*>& list, T* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
    void CloseGaps();
    std::vector<MeshRenderer*> renderers_;  // in joining order; null where one left
    size_t gaps_ = 0;
    std::vector<Light*> lights_;
};

}  // namespace engine
