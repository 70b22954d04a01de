/*
 * Swaps material slot 0 between `SetMat` and the one remembered at Start, with Poner doing the
 * change and the trace for both directions.
 */
#include "world/SetMaterial.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace mireva {

void SetMaterial::Start() {
    rend = Need<engine::MeshRenderer>(&gameObject());
    if (!rend) return;
    rend->SetEnabled(true);
    apagado_ = rend->DrawnMaterial();
}

void SetMaterial::EncenderMaterial() { Poner(SetMat, true); }

void SetMaterial::LedActivo() { Poner(SetMat, true); }

void SetMaterial::ApagarMaterial() { Poner(apagado_, false); }

void SetMaterial::Poner(const engine::Material& material, bool lit) {
    // Before Start has run, or without a renderer, nothing changes and nothing is traced.
    if (!rend) return;
    rend->SetMaterial(0, material);
    engine().GetTrace().Emit("light", {{"name", gameObject().Name()}, {"on", lit}});
}

}  // namespace mireva
