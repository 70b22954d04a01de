#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

class Puertas;

// A trigger zone "ETR1".."ETR5": when the player walks in, the zone plays the
// moment of its own name once, if the story state allows it at that moment:
// the arcade machines come alive, an apparition unlocks two doors, two doors
// close, and Mireva's return scene starts the heart phase.
class EventosTr : public engine::Component {
public:
    engine::ObjectRef exp01;
    engine::ObjectRef exp02;
    engine::ObjectRef arc1;
    engine::ObjectRef arc2;
    engine::TemplateRef mireva;  // the apparition this zone creates
    engine::ObjectRef pos;
    engine::ObjectRef rayos;
    engine::ObjectRef colpas;
    engine::ObjectRef puerta4;
    engine::ObjectRef puerta5;
    engine::ObjectRef corazonesObj;  // no behaviour reads it
    engine::ObjectRef corazonesUI;
    engine::ObjectRef colPuertas;
    std::vector<bool> evs = std::vector<bool>(10, false);
    engine::ObjectRef gm;

    void Awake() override;
    void OnTriggerEnter(engine::GameObject& other) override;

    void InvocarMireva();
    void SetEventoTR(int opc);
    void InvocarMirevas();
    void EnviarMusica(int opc, float seg);
    void DetenerMusica(float seg);

private:
    engine::Routine Mireva_Evento(float seg);
    engine::Routine IniciarEscFinal();
    engine::Routine AbrirPuertas(float seg);
    engine::Routine CerrarPuertas(float seg);
    engine::Routine EliminarArcades(float seg);

    // Runs the row of this zone's name; false when its conditions do not hold.
    bool Fila(const std::string& nombre);
    void Arcade();
    void Aparicion();
    void Regreso();
    void CierrePuertas();
    // Sets flag `index` when it is still clear; false when it was set already.
    bool Armar(int index);
    void EnviarSonido(int opc);
    void Mostrar(const engine::ObjectRef& obj, const char* campo);
    void MostrarContador();
    // The door component behind `puerta`, or null after a content fault naming `campo`.
    Puertas* Puerta(const engine::ObjectRef& puerta, const char* campo);
};

}  // namespace mireva
