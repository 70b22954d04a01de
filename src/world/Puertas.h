#pragma once
#include "engine/core/Component.h"

namespace mireva {

// A door, by its own name. For now it announces what the player asked of it
// ("open" or "locked") in the trace; how each door answers comes with the doors.
class Puertas : public engine::Component {
public:
    void AbrirPuerta();
    void PuertaCerrada();
};

}  // namespace mireva
