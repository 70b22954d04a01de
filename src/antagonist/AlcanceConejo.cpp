/*
 * Passes the player's entering and leaving of this trigger on to the nearest ConejoPatrol above
 * it, looked up anew for each event; when there is none, a fault is reported and the event is
 * dropped.
 */
#include "antagonist/AlcanceConejo.h"

#include "antagonist/ConejoPatrol.h"

namespace mireva {

void AlcanceConejo::OnTriggerEnter(engine::GameObject& other) {
    if (other.Tag() != "Player") return;
    if (ConejoPatrol* conejo = Conejo()) conejo->OnTriggerEnter(other);
}

void AlcanceConejo::OnTriggerExit(engine::GameObject& other) {
    if (other.Tag() != "Player") return;
    if (ConejoPatrol* conejo = Conejo()) conejo->OnTriggerExit(other);
}

// Starts at the parent, so a ConejoPatrol on this same object is not considered.
ConejoPatrol* AlcanceConejo::Conejo() const {
    for (engine::GameObject* o = gameObject().Parent(); o; o = o->Parent())
        if (auto* conejo = o->GetComponent<ConejoPatrol>()) return conejo;
    Fault("no ConejoPatrol above the reach volume");
    return nullptr;
}

}  // namespace mireva
