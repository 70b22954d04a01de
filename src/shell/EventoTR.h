#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// A section trigger of the level ("Evtr1", "Evtr2", "Evtr3"): the player
// walking in leaves the yard, the first-floor room or the second floor as
// the only active section, on every entry. Other objects change nothing.
class EventoTR : public engine::Component {
public:
    std::vector<engine::ObjectRef> triggers;

    void OnTriggerEnter(engine::GameObject& other) override;

    // After `seg` seconds: Cargar(escena) on the scene manager when `opc` is 0, Descargar otherwise.
    engine::Routine ATCEscena(int opc, int seg, std::string escena);
};

}  // namespace mireva
