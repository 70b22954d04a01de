#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

// A filled rect: a flat colour, or a texture tinted by it. The alpha of
// `color` is its opacity (full-screen faders write it every frame).
class Image final : public Widget {
public:
    glm::vec4 color{1.0f};
    std::string image;  // texture name; empty for a flat colour

    void Draw(UiDrawList& list, const RectTransform& rect) const override;
};

}  // namespace engine
