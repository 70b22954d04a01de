#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Trace.h"

// What the story director and the object events share: the trace of a story
// flag that changes, and the request for an interstitial advert.
namespace mireva::Historia {

// Writes `story` {flag, value, object}: a flag of `who` now holds `value`.
void Trazar(const engine::Component& who, std::string_view flag, engine::TraceValue value);

// Sets `field` to `value`; a change is traced under the name `flag`.
template <class T>
void Cambiar(const engine::Component& who, T& field, T value, std::string_view flag) {
    if (field == value) return;
    field = value;
    Trazar(who, flag, value);
}

// AnunciosNOR(seg): `advert` {action: "requested", after: seg} is traced, then
// `MostrarAD(seg)` of the advert service on `master` shows one `seg` seconds later.
void PedirAnuncio(const engine::Component& who, engine::GameObject& master, int seg);

}  // namespace mireva::Historia
