#include "shell/PlayerManager.h"

namespace mireva {

PlayerManager* PlayerManager::instance = nullptr;

// Never left pointing at a freed component: the restart creates a new one.
void PlayerManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace mireva
