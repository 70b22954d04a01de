/*
 * Registers the component with the NavigationSystem while enabled, so its colliders count only
 * during that time.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavMeshSource::OnEnable() {
    system_ = engine().GetSystem<NavigationSystem>();
    if (system_) system_->Add(*this);
}

void NavMeshSource::OnDisable() {
    if (system_) system_->Remove(*this);
}

}  // namespace engine
