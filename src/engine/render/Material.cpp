/*
 * Turns a JSON object from the content into a Material, handing each key's value to the codec for
 * that field's type and stopping at the first problem.
 */
#include "engine/render/Material.h"

namespace engine {

std::optional<std::string> FieldCodec<Material>::Read(const nlohmann::json& j, Material& out, FieldContext& ctx) {
    if (!j.is_object()) return std::string("expected ") + kKind;
    // Starts from the defaults, so a key left out does not keep what `out` held before. After an
    // error `out` may be partly filled.
    out = Material{};
    for (const auto& [key, value] : j.items()) {
        std::optional<std::string> error;
        if (key == "color") error = FieldCodec<glm::vec4>::Read(value, out.color, ctx);
        else if (key == "emissive") error = FieldCodec<glm::vec3>::Read(value, out.emissive, ctx);
        else if (key == "texture") error = FieldCodec<std::string>::Read(value, out.texture, ctx);
        else if (key == "tiling") error = FieldCodec<glm::vec2>::Read(value, out.tiling, ctx);
        else return "unknown material key '" + key + "' (expected color, emissive, texture, tiling)";
        if (error) return key + ": " + *error;
    }
    if (!out.texture.empty() && ctx.ChecksFiles()) ctx.RequireFile({"images/" + out.texture + ".png"});
    return std::nullopt;
}

}  // namespace engine
