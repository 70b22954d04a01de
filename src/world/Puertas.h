#pragma once
#include "engine/core/Component.h"

namespace mireva {

// A door, by its own name. For now it announces what was asked of it in the
// trace ("open", "locked"); how each door answers comes with the doors.
class Puertas : public engine::Component {
public:
    bool abierta = false;

    void AbrirPuerta();
    void PuertaCerrada();
    // The summoning apparition opens "Puerta_02" as it vanishes: open, "Abrir" set, no sound.
    void AbrirPuerta02();
};

}  // namespace mireva
