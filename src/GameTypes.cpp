#include "GameTypes.h"

#include "audio/GameAudioTypes.h"
#include "engine/EngineTypes.h"
#include "player/PlayerTypes.h"
#include "shell/ShellTypes.h"

void RegisterAllTypes(engine::Registry& registry) {
    engine::RegisterEngineTypes(registry);
    mireva::RegisterShellTypes(registry);
    mireva::RegisterPlayerTypes(registry);
    mireva::RegisterGameAudioTypes(registry);
}
