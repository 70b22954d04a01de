#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// The level's side of the story. The story director and the object events
// live on the game master object in the launch scene, and references never
// leave their file: this component, placed in the level, hands the level's
// markers, story objects and its own templates to them when the level is
// created. A field left empty leaves the master's value as it is.
class HistoriaNivel : public engine::Component {
public:
    // To the object events on the game master object.
    engine::ObjectRef luz;
    engine::ObjectRef llave;
    engine::ObjectRef posAparicion;            // their `pos`: where the summoning apparition appears
    std::vector<engine::ObjectRef> vhs;        // the seven cassettes, "VHS1" to "VHS7"
    engine::TemplateRef aparicion;             // their `mireva`: the summoning apparition
    // To the story director.
    engine::ObjectRef pos, pos1, pos2, pos3, pos4, pos5, mireva1Pos, mireva2Pos;
    engine::ObjectRef talismanes;
    engine::ObjectRef tor;
    engine::TemplateRef talismanesPref;
    engine::TemplateRef corazonesPref;

    void Awake() override;
};

}  // namespace mireva
