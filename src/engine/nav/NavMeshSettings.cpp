/*
 * Registers the component with the NavigationSystem while enabled; both calls lead to a fresh look
 * at the mesh.
 */
#include "engine/nav/NavMeshSettings.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavMeshSettings::OnEnable() {
    system_ = engine().GetSystem<NavigationSystem>();
    if (system_) system_->Add(*this);
}

void NavMeshSettings::OnDisable() {
    if (system_) system_->Remove(*this);
}

}  // namespace engine
