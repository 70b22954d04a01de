#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// Creates one of five scare objects by number, each from its template at its
// marker (called by scene content: zones, object events).
class SpawnObj final : public engine::Component {
public:
    engine::TemplateRef nino, nino2, nino3;  // the child apparitions
    engine::ObjectRef pos1, pos2, pos3;      // their markers
    engine::ObjectRef pp1;                   // marker for sugarPref
    engine::ObjectRef ppM;                   // marker for esMuerte
    engine::TemplateRef sugarPref;
    engine::TemplateRef esMuerte;

    // 1-3: "Nino1".."Nino3"; 4: "Sugar"; 5: "ESMuerte"; any other number creates nothing.
    // An earlier object of the same number stays and only loses its place here.
    void Invocar(int opc);

private:
    engine::ObjectRef n1, n2, n3, sugar, esm;
};

}  // namespace mireva
