/*
 * Loads the first scene beside the one holding this manager, then loads and unloads further scenes
 * on request. Both requests check IsLoaded first, so asking for a loaded scene again, or dropping
 * an absent one, does nothing.
 */
#include "shell/EscenaManager.h"

#include "engine/core/Engine.h"

namespace mireva {

EscenaManager* EscenaManager::Instance = nullptr;

void EscenaManager::Start() {
    const std::string& testRoom = engine().Scenes().RequestedLevel();
    const std::string scene = testRoom.empty() ? "Intro" : testRoom;
    // A scene that holds this manager again would load itself on every start.
    if (engine().Scenes().IsLoaded(scene)) Fault("scene '" + scene + "' is already loaded; not loading it again");
    else engine().Scenes().LoadAdditive(scene);
}

void EscenaManager::OnDestroy() {
    // Destroying a manager other than the current Instance leaves the pointer alone.
    if (Instance == this) Instance = nullptr;
}

void EscenaManager::Cargar(const std::string& escena) {
    if (!engine().Scenes().IsLoaded(escena)) engine().Scenes().LoadAdditiveAsync(escena);
}

void EscenaManager::Descargar(const std::string& escena) {
    if (engine().Scenes().IsLoaded(escena)) engine().Scenes().UnloadAsync(escena);
}

}  // namespace mireva
