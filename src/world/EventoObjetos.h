#pragma once
#include <string>

#include "engine/core/Component.h"

namespace mireva {

// The object events keyed by the name of the object used. For now only what
// the interaction ray needs: the event is announced in the trace, and a taken
// talisman removes itself.
class EventoObjetos : public engine::Component {
public:
    void Eventos(const std::string& nombre);
    void DestruirTalisman();
};

}  // namespace mireva
