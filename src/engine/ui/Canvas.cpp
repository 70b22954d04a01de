/*
 * Joins the UiSystem while enabled, taking a rank only the first time so that re-enabling keeps
 * its place among equal sort orders.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::OnEnable() {
    if (UiSystem* ui = engine().GetSystem<UiSystem>()) {
        if (rank_ < 0) rank_ = ui->NextCanvasRank();
        ui->AddCanvas(*this);
    }
}

void Canvas::OnDisable() {
    if (UiSystem* ui = engine().GetSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace engine
