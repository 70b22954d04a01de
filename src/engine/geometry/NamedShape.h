#pragma once
#include <string_view>

namespace engine {

// A component that shows one of the primitive shapes by name (the renderer's
// MeshRenderer). A MeshCollider without a shape of its own takes this one, so
// that it collides with the very triangles drawn, without physics knowing the
// renderer.
class NamedShape {
public:
    virtual std::string_view ShapeName() const = 0;

protected:
    ~NamedShape() = default;
};

}  // namespace engine
