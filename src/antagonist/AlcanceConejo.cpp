#include "antagonist/AlcanceConejo.h"

#include "antagonist/ConejoPatrol.h"

namespace mireva {

void AlcanceConejo::OnTriggerEnter(engine::GameObject& other) {
    if (other.Tag() != "Player") return;
    if (auto* conejo = Need<ConejoPatrol>(gameObject().Parent())) conejo->OnTriggerEnter(other);
}

void AlcanceConejo::OnTriggerExit(engine::GameObject& other) {
    if (other.Tag() != "Player") return;
    if (auto* conejo = Need<ConejoPatrol>(gameObject().Parent())) conejo->OnTriggerExit(other);
}

}  // namespace mireva
