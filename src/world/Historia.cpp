/*
 * Records story flag changes and advert requests in the trace, and passes a request on by
 * component and operation name, so the advert service is not a compile-time dependency here.
 */
#include "world/Historia.h"

#include "engine/core/CallOperation.h"
#include "engine/core/Engine.h"

namespace mireva::Historia {

void Trazar(const engine::Component& who, std::string_view flag, engine::TraceValue value) {
    who.engine().GetTrace().Emit("story", {{"flag", flag}, {"value", value}, {"object", who.gameObject().Name()}});
}

void PedirAnuncio(const engine::Component& who, engine::GameObject& master, int seg) {
    // Traced before the call, so the request is on record ahead of whatever the call does.
    who.engine().GetTrace().Emit("advert", {{"action", "requested"}, {"after", seg}});
    engine::CallOperation(who, master, "Anuncios", "MostrarAD", seg);
}

}  // namespace mireva::Historia
