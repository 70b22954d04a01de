#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/geometry/NamedShape.h"
#include "engine/render/Material.h"

namespace engine {

// Draws one primitive shape (`mesh`: box, plane, cylinder, sphere, capsule)
// with the object's world transform. The first material covers the shape;
// further entries are kept for content that swaps the first at run time.
class MeshRenderer final : public Component, public NamedShape {
public:
    std::string mesh = "box";
    BlockVector<Material> materials{Material{}};  // kept in the BlockHeap, like the component

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Replaces one entry; index 0 changes what is drawn. A wrong index is a content fault.
    void SetMaterial(size_t index, const Material& material);
    // The entry at `index`, or (with a content fault) a plain white material.
    const Material& GetMaterial(size_t index) const;
    // The material drawn: the first entry, or plain white when the list is empty.
    const Material& DrawnMaterial() const;
    // False when `mesh` names no known shape (reported once when created).
    bool HasValidMesh() const { return validMesh_; }
    std::string_view ShapeName() const override { return mesh; }

private:
    friend class RenderScene;
    bool validMesh_ = true;
    size_t listedAt_ = 0;  // its place in the RenderScene's list while it takes part
};

}  // namespace engine
