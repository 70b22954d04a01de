#include "world/EventoObjetos.h"

#include "engine/core/Engine.h"

namespace mireva {

void EventoObjetos::Eventos(const std::string& nombre) {
    engine().GetTrace().Emit("object_event", {{"name", nombre}});
}

void EventoObjetos::DestruirTalisman() { engine().Remove(&gameObject()); }

}  // namespace mireva
