/*
 * Looks up a number from 1 to 5 in a table, creates that row's template at its marker's position
 * and rotation, and stores the new object in the row's slot.
 */
#include "antagonist/SpawnObj.h"

#include "engine/core/Engine.h"

namespace mireva {

void SpawnObj::Invocar(int opc) {
    struct Caso {
        engine::TemplateRef* plantilla;
        engine::ObjectRef* marca;
        engine::ObjectRef* guardado;
        const char* nombre;
    };
    // The row order is the numbering: opc 4 reads index 3, Sugar. The rows hold pointers, so
    // storing through guardado changes the component's own member.
    const Caso casos[] = {
        {&nino, &pos1, &n1, "Nino1"},         {&nino2, &pos2, &n2, "Nino2"},   {&nino3, &pos3, &n3, "Nino3"},
        {&sugarPref, &pp1, &sugar, "Sugar"}, {&esMuerte, &ppM, &esm, "ESMuerte"},
    };
    if (opc < 1 || opc > 5) return;
    const Caso& caso = casos[opc - 1];
    engine::GameObject* marca = caso.marca->get();
    if (!marca) {
        Fault(std::string("no marker for ") + caso.nombre);
        return;
    }
    *caso.guardado = engine().Instantiate(*caso.plantilla, marca->transform.Position(), marca->transform.Rotation(),
                                          caso.nombre);
    engine().GetTrace().Emit("spawn", {{"template", caso.plantilla->name}, {"marker", marca->Name()}});
}

}  // namespace mireva
