#pragma once
#include "audio/ContadorObjetos.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// What the player has gathered in one game: cassettes, talismans held, hearts
// and the key. Every pickup comes in through SetItems with its item code.
class Inventario final : public engine::Component, public ContadorObjetos {
public:
    static constexpr int kCassette = 0;
    static constexpr int kLlave = 1;
    static constexpr int kTalisman = 2;
    static constexpr int kCorazon = 3;
    static constexpr int kCorazonesFinales = 54;

    int vhs = 0;
    int talismanes = 0;
    int corazones = 0;
    bool llave = false;
    engine::ObjectRef gm;
    engine::ObjectRef corazonesObj;
    engine::ObjectRef talismanBtn;

    void SetItems(int item);
    void RestarTalismanes();
    void ResetearTalismanes();
    void ResetearCorazones();
    void BorrarSubs();
    void SubtituloInicial();
    void EnviarEventoFinal();
    void EnviarSonido(int opc);
    void EnviarSubtitulo(int opc);

    int CuentaCassettes() const override { return vhs; }
    int CuentaCorazones() const override { return corazones; }

private:
    engine::Routine QuitarCorazones();
    void Anunciar(int item, int count);
};

}  // namespace mireva
