/*
 * Copies the level's references, once at Awake, into EventoObjetos and then Eventos on the object
 * tagged "Master". A missing object or component ends the hand-over at that point.
 */
#include "world/HistoriaNivel.h"

#include "engine/core/Engine.h"
#include "world/EventoObjetos.h"
#include "world/Eventos.h"

namespace mireva {

namespace {
// Binds `destino` to the object `nivel` resolves to now.
void Dar(engine::ObjectRef& destino, const engine::ObjectRef& nivel) {
    if (nivel) destino = nivel.get();
}
void Dar(engine::TemplateRef& destino, const engine::TemplateRef& nivel) {
    if (!nivel.empty()) destino = nivel;
}
}  // namespace

void HistoriaNivel::Awake() {
    engine::GameObject* master = FindWithTag("Master");
    if (!master) return;
    auto* eventos = Need<EventoObjetos>(master);
    if (!eventos) return;
    Dar(eventos->luz, luz);
    Dar(eventos->llave, llave);
    Dar(eventos->pos, posAparicion);
    // Replaced as a whole list, unlike the single references: two entries here leave the master
    // with two, and an empty entry is copied as well.
    if (!vhs.empty()) eventos->vhs.assign(vhs.begin(), vhs.end());
    Dar(eventos->mireva, aparicion);
    auto* director = Need<Eventos>(master);
    if (!director) return;
    // Pairs of pointers, so that Dar writes into the director's own fields; the first pair is
    // spelled out to fix the list's type for the braces after it.
    for (auto [destino, nivel] : {std::pair{&director->pos, &pos}, {&director->pos1, &pos1}, {&director->pos2, &pos2},
                                  {&director->pos3, &pos3}, {&director->pos4, &pos4}, {&director->pos5, &pos5},
                                  {&director->mireva1Pos, &mireva1Pos}, {&director->mireva2Pos, &mireva2Pos},
                                  {&director->talismanes, &talismanes}, {&director->tor, &tor}})
        Dar(*destino, *nivel);
    Dar(director->talismanesPref, talismanesPref);
    Dar(director->corazonesPref, corazonesPref);
}

}  // namespace mireva
