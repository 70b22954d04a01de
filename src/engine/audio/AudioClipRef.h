#pragma once
#include <string>

#include "engine/core/Registry.h"

namespace engine {

// A sound clip named in content: the file content/sounds/<name>.wav or .ogg.
// An empty name means no clip.
struct AudioClipRef {
    std::string name;
    bool Empty() const { return name.empty(); }
    bool operator==(const AudioClipRef&) const = default;
};

// Content: the clip name as a string ("sfx_01_pickup"), or null for none.
template <>
struct FieldCodec<AudioClipRef> {
    static constexpr const char* kKind = "a sound clip name";
    static std::optional<std::string> Read(const nlohmann::json& j, AudioClipRef& out, FieldContext& ctx) {
        if (j.is_null()) {
            out = {};
            return std::nullopt;
        }
        if (!j.is_string()) return std::string("expected a sound clip name (a string) or null");
        out.name = j.get<std::string>();
        if (!out.name.empty()) ctx.RequireFile({"sounds/" + out.name + ".wav", "sounds/" + out.name + ".ogg"});
        return std::nullopt;
    }
};

}  // namespace engine
