#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// Where a command finds the game master object (tag "Master", name "MasterOBJ").
//   Referencia(gm)   - through the carrier's `gm` field, set in content or taken
//                      by tag at creation with TomarMaster
//   PorEtiqueta(tag) - looked up by tag when the command acts ("each call", "when due")
//   PorNombre(name)  - looked up by name when the command acts
class Destino {
public:
    static Destino Referencia(const engine::ObjectRef& gm);
    static Destino PorEtiqueta(std::string tag);
    static Destino PorNombre(std::string name);
    // The object, or null after writing a content fault naming the carrier.
    engine::GameObject* Buscar(const engine::Component& carrier) const;

private:
    enum class Modo { Referencia, Etiqueta, Nombre };
    Modo modo_ = Modo::Referencia;
    engine::ObjectRef gm_;
    std::string clave_;
};

// Fills a carrier's `gm` with the object tagged "Master" (the "tag at creation" carriers).
void TomarMaster(const engine::Component& carrier, engine::ObjectRef& gm);

// The commands every script issues. Timed ones run as a routine of `carrier`:
// they wait `seg` seconds of game time (a wait of 0 or less still acts in a
// later frame), act once and end; they die with the carrier's object and never
// act after it was deactivated or removed. Arguments are captured when issued.
// Immediate ones act at once. A missing target is a content fault that stops
// the command there.
namespace Comandos {

// Subtitles (Subtitulos.ImprimirSubTitulo).
void EnviarSubtitulo(engine::Component& carrier, Destino master, int opc, float seg);
void EnviarSubtitulo(engine::Component& carrier, Destino master, int opc);
// Sounds (EfectosSonido.ReproducirSonido). The "EfectosSonido(opc)" wrapper of
// some carriers is the immediate form with a looked-up Destino.
void EnviarSonido(engine::Component& carrier, Destino master, int opc, float seg);
void EnviarSonido(engine::Component& carrier, Destino master, int opc);
// Songs (Musica.ReproducirMusica / DetenerMusica), immediate; `seg` passed on unchanged.
void EnviarMusica(engine::Component& carrier, Destino master, int opc, float seg);
// The timed form: waits `seg`, then passes the same `seg` on to ReproducirMusica.
void EnviarMusicaRetrasada(engine::Component& carrier, Destino master, int opc, float seg);
void DetenerMusica(engine::Component& carrier, Destino master, float seg);
// Screen fades (Fade.FadeToCustom): timed after `seg`, taking `fSeg` (also called
// EnviarFade by some carriers); or at once taking `seg`.
void Fade(engine::Component& carrier, Destino master, bool opc, float seg, float fSeg);
void Fade(engine::Component& carrier, Destino master, bool opc, float seg);

// How ATCMenu finds the pause menu controller when it acts.
enum class MenuPor { Etiqueta, Nombre };  // tag "Menu" | name "MenuController"
// After `seg` whole seconds, Menu_Game.SetActMenu(opc). Uses nothing of its carrier
// but its life. (A direct write of Menu_Active, as some carriers do, has the same effect.)
void ATCMenu(engine::Component& carrier, MenuPor menu, bool opc, int seg);

// After `seg` seconds FPSPlayer.ATCPlayer(opc), then ATCMenu(opc, 0) by tag
// from the same carrier, so the pause menu follows one frame later.
void ATCPlayer(engine::Component& carrier, Destino master, bool opc, float seg);
// The same wait and switch, with `despues(opc)` in place of the ATCMenu step.
void ATCPlayer(engine::Component& carrier, Destino master, bool opc, float seg,
               std::function<void(bool)> despues);
void ATCPlayer(engine::Component& carrier, Destino master, bool opc);

// After `seg` whole seconds the launch scene is loaded on its own: the restart.
void ReiniciarJuego(engine::Component& carrier, int seg);
// After `seg` seconds the given objects (at most kMaxEliminados) are removed, those still there.
constexpr size_t kMaxEliminados = 4;
void EliminarOBJ(engine::Component& carrier, std::initializer_list<engine::ObjectRef> objetos, float seg);
// The trigger zones' form: the same when `opc` is 0, nothing for any other `opc`.
void EliminarOBJ(engine::Component& carrier, int opc, std::initializer_list<engine::ObjectRef> objetos, float seg);

// Forwards without a wait.
void BorrarSubtitulos(engine::Component& carrier, Destino master);  // MandarSubBorrar(0)
void BorrarSubs(engine::Component& carrier, Destino master);

}  // namespace Comandos

}  // namespace mireva
