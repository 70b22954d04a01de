#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Registry.h"

namespace engine {

// How a surface looks: a base colour (alpha below 1 blends), a glow that
// ignores lighting, and an optional picture content/images/<texture>.png
// multiplied with the colour, repeated `tiling` times across each face.
struct Material {
    glm::vec4 color{1.0f};
    glm::vec3 emissive{0.0f};
    std::string texture;
    glm::vec2 tiling{1.0f};

    bool operator==(const Material&) const = default;
};

// Content: {"color": [r, g, b, a], "emissive": [r, g, b], "texture": "name", "tiling": [u, v]}, every key optional.
template <>
struct FieldCodec<Material> {
    static constexpr const char* kKind = "a material {color, emissive, texture, tiling}";
    static std::optional<std::string> Read(const nlohmann::json& j, Material& out, FieldContext& ctx);
};

}  // namespace engine
