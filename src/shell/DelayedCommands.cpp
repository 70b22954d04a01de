/*
 * Carries out the commands scripts send to the game master and the pause menu, at once or after a
 * wait. A Destino says how to find the master and is resolved when the command acts, so a timed
 * command sees the scene as it is when due. Servicio then fetches the component, and a null from
 * either step ends the command. Timed forms hand a lambda to Programar, which runs it as a routine
 * of the carrier; for subtitles, sounds and fades that lambda calls the immediate overload.
 */
#include "shell/DelayedCommands.h"

#include <algorithm>
#include <array>

#include "audio/EfectosSonido.h"
#include "audio/Musica.h"
#include "audio/Subtitulos.h"
#include "engine/core/CallOperation.h"
#include "engine/core/Engine.h"
#include "shell/Fade.h"
#include "shell/Menu_Game.h"

namespace mireva {

using engine::Component;
using engine::GameObject;
using engine::Routine;

Destino Destino::Referencia(const engine::ObjectRef& gm) {
    Destino d;
    d.modo_ = Modo::Referencia;
    // The reference is copied, so a command already issued does not follow a later change of the
    // carrier's gm.
    d.gm_ = gm;
    return d;
}

Destino Destino::PorEtiqueta(std::string tag) {
    Destino d;
    d.modo_ = Modo::Etiqueta;
    d.clave_ = std::move(tag);
    return d;
}

Destino Destino::PorNombre(std::string name) {
    Destino d;
    d.modo_ = Modo::Nombre;
    d.clave_ = std::move(name);
    return d;
}

GameObject* Destino::Buscar(const Component& carrier) const {
    switch (modo_) {
        case Modo::Etiqueta: return carrier.FindWithTag(clave_);
        case Modo::Nombre: return carrier.FindByName(clave_);
        case Modo::Referencia: break;
    }
    // Only the Referencia mode gets here; the tag and name modes have returned their lookup's
    // result.
    GameObject* object = gm_.get();
    if (!object) carrier.Fault("its game master reference `gm` leads to no object");
    return object;
}

void TomarMaster(const Component& carrier, engine::ObjectRef& gm) { gm = carrier.FindWithTag("Master"); }

namespace {

// The service component T on the master object, or null after a content fault.
template <class T>
T* Servicio(const Component& carrier, const Destino& master) {
    // Buscar has already dealt with a master that was not found, so Need is called just for an
    // object that exists.
    GameObject* object = master.Buscar(carrier);
    return object ? carrier.Need<T>(object) : nullptr;
}

// Waits `seg` game seconds, then runs `accion` once. Owned by the carrier, whose
// engine gives the frame (the action lives in it: issuing a command allocates nothing).
template <class Accion>
Routine Despues(Component& /*carrier*/, float seg, Accion accion) {
    // accion is a by-value parameter and therefore lives in the coroutine frame across the wait; a
    // reference to the caller's lambda would dangle by the time it runs.
    co_await Component::Wait(seg);
    accion();
}

template <class Accion>
void Programar(Component& carrier, float seg, Accion accion) {
    carrier.StartRoutine(Despues(carrier, seg, std::move(accion)));
}

// FPSPlayer.ATCPlayer on the master object; the body switch belongs to a folder
// above this one, so it is called by its operation's name. False after a content fault.
bool CambiarCuerpo(const Component& carrier, const Destino& master, bool opc) {
    GameObject* object = master.Buscar(carrier);
    // The strings must match those registered in player/PlayerTypes.cpp, as the compiler cannot
    // check them.
    return object && engine::CallOperation(carrier, *object, "FPSPlayer", "ATCPlayer", opc);
}

Menu_Game* MenuPara(const Component& carrier, Comandos::MenuPor menu) {
    GameObject* object = menu == Comandos::MenuPor::Etiqueta ? carrier.FindWithTag("Menu")
                                                             : carrier.FindByName("MenuController");
    return object ? carrier.Need<Menu_Game>(object) : nullptr;
}

}  // namespace

namespace Comandos {

void EnviarSubtitulo(Component& carrier, Destino master, int opc, float seg) {
    // The carrier can be captured by reference because the routine ends with it. master and opc
    // are copied, since the caller's own are gone when the wait is over.
    Programar(carrier, seg, [&carrier, master, opc] { EnviarSubtitulo(carrier, master, opc); });
}

void EnviarSubtitulo(Component& carrier, Destino master, int opc) {
    if (auto* subs = Servicio<Subtitulos>(carrier, master)) subs->ImprimirSubTitulo(opc);
}

void EnviarSonido(Component& carrier, Destino master, int opc, float seg) {
    Programar(carrier, seg, [&carrier, master, opc] { EnviarSonido(carrier, master, opc); });
}

void EnviarSonido(Component& carrier, Destino master, int opc) {
    if (auto* sounds = Servicio<EfectosSonido>(carrier, master)) sounds->ReproducirSonido(opc);
}

void EnviarMusica(Component& carrier, Destino master, int opc, float seg) {
    if (auto* music = Servicio<Musica>(carrier, master)) music->ReproducirMusica(opc, seg);
}

void EnviarMusicaRetrasada(Component& carrier, Destino master, int opc, float seg) {
    // seg is used twice: with 2, the command waits two seconds and then passes 2 to
    // ReproducirMusica.
    Programar(carrier, seg, [&carrier, master, opc, seg] { EnviarMusica(carrier, master, opc, seg); });
}

void DetenerMusica(Component& carrier, Destino master, float seg) {
    if (auto* music = Servicio<Musica>(carrier, master)) music->DetenerMusica(seg);
}

void Fade(Component& carrier, Destino master, bool opc, float seg, float fSeg) {
    // Here seg is the wait and fSeg goes to the fade: 3 and 1.5 wait three seconds, then pass 1.5
    // to FadeToCustom. Without fSeg a call picks the overload below, where seg is no longer a
    // wait.
    Programar(carrier, seg, [&carrier, master, opc, fSeg] { Fade(carrier, master, opc, fSeg); });
}

void Fade(Component& carrier, Destino master, bool opc, float seg) {
    // The qualified name is needed because a plain Fade inside Comandos finds these functions and
    // not the class.
    if (auto* fade = Servicio<mireva::Fade>(carrier, master)) fade->FadeToCustom(opc, seg);
}

void ATCMenu(Component& carrier, MenuPor menu, bool opc, int seg) {
    // The menu is looked up when the wait ends, so it need not exist when the command is issued.
    Programar(carrier, float(seg), [&carrier, menu, opc] {
        if (auto* game = MenuPara(carrier, menu)) game->SetActMenu(opc);
    });
}

void ATCPlayer(Component& carrier, Destino master, bool opc, float seg) {
    // The menu step is a second routine of the same carrier; if the carrier is removed or
    // deactivated between the two, the body has switched but the menu has not.
    ATCPlayer(carrier, master, opc, seg, [&carrier](bool on) { ATCMenu(carrier, MenuPor::Etiqueta, on, 0); });
}

void ATCPlayer(Component& carrier, Destino master, bool opc, float seg, std::function<void(bool)> despues) {
    Programar(carrier, seg, [&carrier, master, opc, despues = std::move(despues)] {
        // despues runs only after a successful switch, so the menu does not follow a body that was
        // never switched.
        if (CambiarCuerpo(carrier, master, opc)) despues(opc);
    });
}

void ATCPlayer(Component& carrier, Destino master, bool opc) { CambiarCuerpo(carrier, master, opc); }

void ReiniciarJuego(Component& carrier, int seg) {
    Programar(carrier, float(seg), [&carrier] { carrier.engine().Scenes().LoadSingle(0); });
}

void EliminarOBJ(Component& carrier, std::initializer_list<engine::ObjectRef> objetos, float seg) {
    // Too many objects refuse the whole command: with five given, none is removed.
    if (objetos.size() > kMaxEliminados)
        return carrier.Fault("EliminarOBJ removes at most " + std::to_string(kMaxEliminados) + " objects, not " +
                             std::to_string(objetos.size()));
    // Held in the command itself, whose frame the engine keeps: issuing it allocates nothing.
    std::array<engine::ObjectRef, kMaxEliminados> lista;
    // The initializer list's storage does not outlive the call, hence the copy. Unused slots stay
    // empty references: two objects given leave two empty.
    std::copy(objetos.begin(), objetos.end(), lista.begin());
    Programar(carrier, seg, [&carrier, lista] {
        // The references are resolved after the wait, so an object that went away in the meantime
        // is not reached through an old pointer.
        for (const engine::ObjectRef& ref : lista) carrier.engine().Remove(ref.get());
    });
}

void EliminarOBJ(Component& carrier, int opc, std::initializer_list<engine::ObjectRef> objetos, float seg) {
    if (opc == 0) EliminarOBJ(carrier, objetos, seg);
}

void BorrarSubtitulos(Component& carrier, Destino master) {
    if (auto* subs = Servicio<Subtitulos>(carrier, master)) subs->MandarSubBorrar(0);
}

void BorrarSubs(Component& carrier, Destino master) {
    if (auto* subs = Servicio<Subtitulos>(carrier, master)) subs->BorrarSubs();
}

}  // namespace Comandos

}  // namespace mireva
