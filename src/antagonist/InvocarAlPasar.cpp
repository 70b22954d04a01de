/*
 * Creates one scare through the spawner when the player first enters the trigger, then ignores
 * later entries.
 */
#include "antagonist/InvocarAlPasar.h"

#include "antagonist/SpawnObj.h"

namespace mireva {

void InvocarAlPasar::OnTriggerEnter(engine::GameObject& other) {
    if (usado || other.Tag() != "Player") return;
    usado = true;
    if (auto* spawnObj = Need<SpawnObj>(spawner.get())) spawnObj->Invocar(opc);
}

}  // namespace mireva
