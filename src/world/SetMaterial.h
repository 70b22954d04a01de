#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
}

namespace mireva {

// On a lamp or a poster: puts `SetMat` in place of its renderer's first
// material (a lamp's lit look, the poster's Spanish picture), keeping the others.
class SetMaterial final : public engine::Component {
public:
    engine::Material SetMat;
    engine::Material SetMat2;  // content may carry them; nothing puts them in place
    engine::Material SetMat3;

    // Takes the object's own renderer and enables it; remembers its first material as the unlit look.
    void Start() override;

    void EncenderMaterial();
    void LedActivo();
    // Puts back the first material the renderer had when created (a lamp switched off).
    void ApagarMaterial();

private:
    void Poner(const engine::Material& material, bool lit);

    engine::MeshRenderer* rend = nullptr;
    engine::Material apagado_;
};

}  // namespace mireva
