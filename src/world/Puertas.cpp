#include "world/Puertas.h"

#include "engine/core/Engine.h"

namespace mireva {

void Puertas::AbrirPuerta() { engine().GetTrace().Emit("door", {{"name", gameObject().Name()}, {"action", "open"}}); }

void Puertas::PuertaCerrada() {
    engine().GetTrace().Emit("door", {{"name", gameObject().Name()}, {"action", "locked"}});
}

}  // namespace mireva
