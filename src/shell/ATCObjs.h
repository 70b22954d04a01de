#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// Keeps one of the building's three sections active.
class ATCObjs final : public engine::Component {
public:
    engine::ObjectRef patio;
    engine::ObjectRef salonP1;
    engine::ObjectRef piso2;

    // 0 yard, 1 first-floor room, 2 second floor: that section is set to
    // `valor`, the other two are deactivated; any other number changes nothing.
    void SetAtc(int opc, bool valor);
};

}  // namespace mireva
