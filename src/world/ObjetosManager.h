#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// Shows or hides the objects held in the player's hand (0 "HCMano",
// 1 "MartilloMano", 2 "SprayMano") and passes the shown one's name to its own
// object events.
class ObjetosManager : public engine::Component {
public:
    std::vector<engine::ObjectRef> objetos;

    void ATCObjeto(int opc, bool valor);

private:
    engine::Routine ReproducirAccion(int opc);
};

}  // namespace mireva
