#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// The story director, for now only the part Mireva and the mines talk to:
// the death of the player and the hits that stun and defeat her. After a
// death it replaces her, puts the player back and gives the view back.
class Eventos : public engine::Component {
public:
    engine::ObjectRef gm;
    engine::ObjectRef pos1;            // where the player is put back after a death
    engine::TemplateRef mireva;        // Mireva's template
    engine::ObjectRef pos;             // where a new Mireva is created
    engine::ObjectRef player;
    engine::ObjectRef FPSobj;          // the object carrying the first-person controller
    int mireva_vidas = 3;
    bool mireva_viva = true;
    bool cFinal = false;

    void EventoMuerte();
    void MuertesMireva();
    void TerminarJuego();
    void InvocarMireva();
    void Transportar(int opc);

private:
    engine::Routine RetrasoEventosMuerte(int seg);
    // Operation `operation` of the `type` component on the object tagged `tag`.
    void Llamar(const char* tag, const char* type, const char* operation);
};

}  // namespace mireva
