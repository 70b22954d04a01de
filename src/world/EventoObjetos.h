#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace mireva {

// The object events, keyed by the name of the object used: the light switch,
// the key, the chain of seven cassettes, the red button and the arcade
// machines. Each copy has its own one-shot flags `evs`; the copy on the game
// master object holds the story flags 3, 5 and 11 that the zones and doors read.
class EventoObjetos final : public engine::Component {
public:
    static constexpr int kBotonRojo = 11;

    engine::BlockVector<bool> evs = engine::BlockVector<bool>(15, false);
    engine::ObjectRef gm;
    engine::ObjectRef luz;
    engine::ObjectRef llave;
    engine::ObjectRef pos;
    engine::TemplateRef mireva;    // the summoning apparition, created at the seventh cassette
    engine::ObjectRef vhsImg;
    engine::ObjectRef num1;
    engine::ObjectRef num2;
    engine::BlockVector<engine::ObjectRef> vhs = engine::BlockVector<engine::ObjectRef>(7);

    void Awake() override;

    // Plays the event stored for `obj` on this copy; a name without one does nothing.
    void Eventos(const std::string& obj);
    void HudVHS(bool opc, int seg);
    void InvocarMireva();
    void BotonEvento();
    void EventosTR(int opc);
    void DestruirTalisman();
    void EnviarInventario(int opc);
    void AnunciosNOR(int seg);
    void SetLuces(bool opc);
    void EnviarSubtitulo(int opc, float seg);
    void EnviarSonido(int opc);
    void EnviarMusica(int opc, float seg);
    void DetenerMusica(float seg);

    bool Bandera(int index) const { return index >= 0 && index < int(evs.size()) && evs[size_t(index)]; }

private:
    engine::Routine RetrasoHudVHS(bool opc, int seg);

    void SwitchObj();
    void Llave();
    void BotonRojo();
    void MoverCajon();
    // Counts cassette `numero` (1..7), shows cassette `siguiente` of `vhs` (or none
    // when -1) and removes its own, with the extra steps of cassettes 2, 6 and 7.
    void TomarCinta(int numero, int siguiente);
    // Sets flag `index` once; false when it was set already (the event does not run).
    bool Marcar(int index);
    void Animar(const char* parametro);
    // Entry `k` of `vhs`, or an empty reference past its end.
    const engine::ObjectRef& Cinta(int k) const;
    // `obj` shown or hidden; a missing one is a content fault naming `campo`.
    bool Activar(const engine::ObjectRef& obj, const std::string& campo, bool on);

    engine::AudioSource* au = nullptr;
    engine::Animator* _animator = nullptr;
};

}  // namespace mireva
