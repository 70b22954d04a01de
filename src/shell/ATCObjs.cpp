/*
 * Switches the building's sections by putting the chosen one at the head of a list and walking
 * through it, so one loop serves the three cases.
 */
#include "shell/ATCObjs.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace mireva {

void ATCObjs::SetAtc(int opc, bool valor) {
    // The chosen section first, then the other two; a missing section stops the switch there.
    std::array<engine::ObjectRef*, 3> order;
    const char* name = nullptr;
    switch (opc) {
        case 0: order = {&patio, &salonP1, &piso2}, name = "patio"; break;
        case 1: order = {&salonP1, &patio, &piso2}, name = "salonP1"; break;
        case 2: order = {&piso2, &salonP1, &patio}, name = "piso2"; break;
        default: return;
    }
    for (size_t i = 0; i < order.size(); ++i) {
        engine::GameObject* section = order[i]->get();
        if (!section) {
            Fault("a section of the building is not set");
            return;
        }
        // With opc 1 and valor true, salonP1 goes on, then patio and piso2 go off; with valor
        // false all three end up off, and the trace gets an empty value instead of a name.
        section->SetActive(i == 0 ? valor : false);
    }
    engine().GetTrace().Emit("section", {{"active", valor ? engine::TraceValue(name) : engine::TraceValue()}});
}

}  // namespace mireva
