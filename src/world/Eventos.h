#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// The story director on the game master object: gives the body to the
// player, creates Mireva, the talismans and the hearts at their markers,
// counts the mine hits up to her defeat, puts the current phase back after
// every death of the player and ends the game at the last heart.
class Eventos final : public engine::Component {
public:
    engine::ObjectRef gm;
    engine::ObjectRef pos1;               // the player after the summoning and each death before her defeat
    engine::ObjectRef pos2;               // no behaviour reads it
    engine::ObjectRef talismanes;         // the first set of talismans, shown by the summoning
    engine::TemplateRef mireva;           // Mireva's patrol body
    engine::ObjectRef pos;                // where InvocarMireva creates her
    engine::ObjectRef pos3;               // where InvocarTalismanes creates a set
    engine::ObjectRef pos4;               // where InvocarCorazones creates the hearts
    engine::ObjectRef pos5;               // the player after each death in the heart phase
    engine::ObjectRef mireva1Pos;         // where InvocarMirevas creates her
    engine::ObjectRef mireva2Pos;         // no behaviour reads it
    engine::ObjectRef player;
    engine::ObjectRef FPSobj;             // the object carrying the first-person controller
    engine::TemplateRef talismanesPref;
    engine::ObjectRef tor;                // removed when the first talismans are shown
    engine::TemplateRef corazonesPref;
    engine::ObjectRef ui;
    engine::ObjectRef escObj;             // the arcade object (tag "ESArc"), found 3 s after ObtenerEscObj
    int mireva_vidas = 3;
    int pl_vidas = 0;                     // no behaviour reads it
    int muertesAD = 0;
    bool mireva_viva = true;
    bool escFinal = false;
    bool cFinal = false;

    void Awake() override;
    void EventoMuerte();
    void MuertesMireva();
    void ActivarPlayer();
    void ObtenerEscObj();
    void Transportar(int opc);
    void ActivarTalismanes();
    void InvocarMireva();
    void InvocarMirevas();
    void InvocarTalismanes();
    void InvocarCorazones();
    void ActivarArcades();
    void TerminarJuego();
    void ResetCamaraRot();
    void AnunciosNOR(int seg);
    void DetenerMusica(float seg);
    void EnviarInventario(int opc);

private:
    engine::Routine RetrasoEventosMuerte(int seg);
    engine::Routine ActivarFinal();
    engine::Routine RetrasoEscObj(float seg);
    engine::Routine RetrasoCorazones(float seg);

    void RecuperarFaseCorazones();
    void RecuperarFaseTalismanes();
    // Creates `templ` at `marker`'s pose under `name`; a missing marker is a content fault.
    void Invocar(const engine::TemplateRef& templ, const engine::ObjectRef& marker, const char* markerName,
                 const char* name);
    // Operation `operation` of the `type` component on the object tagged `tag`.
    void Llamar(const char* tag, const char* type, const char* operation);
    // Removes every active object tagged `tag` (none is no fault: the phase may have none left).
    void QuitarTodos(const char* tag);
    std::vector<engine::GameObject*> encontrados_;  // QuitarTodos' list, kept for its storage
};

}  // namespace mireva
