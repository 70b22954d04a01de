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
// When a scene is created its clips start being read into the clip cache, each
// on a thread, so neither the scene's creation nor the first play of a sound (a
// song is tens of milliseconds of decoding) waits for the decoding.
template <>
struct FieldCodec<AudioClipRef> {
    static constexpr const char* kKind = "a sound clip name";
    static std::optional<std::string> Read(const nlohmann::json& j, AudioClipRef& out, FieldContext& ctx);
};

}  // namespace engine
