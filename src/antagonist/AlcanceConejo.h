#pragma once
#include "engine/core/Component.h"

namespace mireva {

class ConejoPatrol;

// Mireva's reach: a large trigger volume below her body. It tells her
// only of the player coming and going; her body's own box meets the patrol
// points and the mines, so passing near a point does not count as passing it.
class AlcanceConejo : public engine::Component {
public:
    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;

private:
    ConejoPatrol* Conejo() const;  // the nearest one above
};

}  // namespace mireva
