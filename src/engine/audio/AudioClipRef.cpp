#include "engine/audio/AudioClipRef.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

std::optional<std::string> FieldCodec<AudioClipRef>::Read(const nlohmann::json& j, AudioClipRef& out,
                                                          FieldContext& ctx) {
    if (j.is_null()) {
        out = {};
        return std::nullopt;
    }
    if (!j.is_string()) return std::string("expected a sound clip name (a string) or null");
    out.name = j.get<std::string>();
    if (out.name.empty()) return std::nullopt;
    if (ctx.ChecksFiles()) ctx.RequireFile({"sounds/" + out.name + ".wav", "sounds/" + out.name + ".ogg"});
    // Start reading it now, on a thread; a clip that does not load is reported when something plays it.
    if (Engine* engine = ctx.GetEngine())
        if (auto* audio = engine->GetSystem<AudioSystem>()) audio->Clips().Prefetch(out.name);
    return std::nullopt;
}

}  // namespace engine
