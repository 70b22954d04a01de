/*
 * Fills one registry by passing it to the engine's registration function and then to those of the
 * game's six groups; a new group needs its call added here.
 */
#include "GameTypes.h"

#include "antagonist/AntagonistTypes.h"
#include "audio/GameAudioTypes.h"
#include "engine/EngineTypes.h"
#include "player/PlayerTypes.h"
#include "player/ViewTypes.h"
#include "shell/ShellTypes.h"
#include "world/WorldTypes.h"

void RegisterAllTypes(engine::Registry& registry) {
    engine::RegisterEngineTypes(registry);
    mireva::RegisterShellTypes(registry);
    mireva::RegisterPlayerTypes(registry);
    mireva::RegisterGameAudioTypes(registry);
    mireva::RegisterViewTypes(registry);
    mireva::RegisterWorldTypes(registry);
    mireva::RegisterAntagonistTypes(registry);
}
