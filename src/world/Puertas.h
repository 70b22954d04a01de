#pragma once
#include "engine/audio/AudioClipRef.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace mireva {

// A door, by its own object name: locked for good, opened by the key, by a
// story flag, freely, by the zones, or an exit door that plays the ending once
// the last heart is taken. Its sounds are one-shots on its own audio source;
// its animation controller swings it on its hinge, and its collider swings
// with it, so an open door lies against the wall out of the way.
class Puertas final : public engine::Component {
public:
    engine::AudioClipRef ac_puertaAbrir;
    engine::AudioClipRef ac_puertaCerrada;
    engine::AudioClipRef au_prCerrandose;  // carried, never played
    bool abierta = false;
    engine::ObjectRef gm;

    void Awake() override;

    void AbrirPuerta();
    void PuertaCerrada();
    void AbrirPuerta02();
    void AbrirPuerta04();
    void CerrarPuerta04();
    void AbrirPuerta05();
    void CerrarPuerta05();
    void CerrarPuerta();

    void EnviarSubtitulo(int opc, float seg);
    void ReiniciarJuego(int seg);
    void EnviarSonido(int opc);
    void ATCPlayer(bool opc);
    void Fade(bool opc, float seg);

    // The ending has started from this door (once per game, from one exit door).
    bool FinalIniciado() const { return finalIniciado_; }

private:
    void Preparar();
    // Opens when shut and the condition holds (parameter `parametro`, opening
    // sound); rattles when the condition fails or the door is open already.
    void AbrirCon(bool condicion, const char* parametro);
    // `abierta` and `parametro` set, `cerrar` cleared; traced as "open".
    void Abrir(const char* parametro, const char* cerrar = nullptr);
    void Cerrar(const char* cerrar, const char* abrir);
    void Traqueteo();
    void Sonar(const engine::AudioClipRef& clip);
    void SecuenciaFinal();
    bool FinalDisponible() const;
    void Parametro(const char* nombre, bool valor);
    void Trazar(const char* accion);
    bool Bandera11() const;

    engine::AudioSource* au = nullptr;
    engine::Animator* _animator = nullptr;
    bool finalIniciado_ = false;
    bool preparada_ = false;
};

}  // namespace mireva
