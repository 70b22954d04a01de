#pragma once

namespace engine {
class Registry;
}

namespace mireva {
// Subtitles, music and sound effects.
void RegisterGameAudioTypes(engine::Registry& registry);
}  // namespace mireva
