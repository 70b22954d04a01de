/*
 * Starts the level in one delayed routine: the four items are placed first, then the game master,
 * the music and the active section are set, and a step whose object is missing ends the routine.
 * Placement goes through Colocar, which draws a place, parents the item to a drawer if the place
 * has one, and moves it to the marker. Apart from this, ActivarBus swaps the player for the bus
 * camera, and Huir sends the bus its event after a wait.
 */
#include "shell/InicioCarga.h"

#include "audio/MusicaBG.h"
#include "engine/core/CallOperation.h"
#include "engine/core/Engine.h"
#include "shell/ATCObjs.h"
#include "shell/DelayedCommands.h"
#include "shell/Master.h"

namespace mireva {

void InicioCarga::Start() {
    StartRoutine(IniciarJuego(3));
    // The first 3 is the wait and the second the fade's length, so the picture begins to return
    // about when IniciarJuego wakes.
    Comandos::Fade(*this, Destino::PorNombre("MasterOBJ"), false, 3, 3);
}

engine::Routine InicioCarga::IniciarJuego(float seg) {
    co_await Wait(seg);
    // The chain stops at the first placement that fails: items placed before it stay there, and
    // the game master is not told to start.
    if (!SetPosLlaveCH() || !SetLlaveEST() || !SetLlaveS3() || !SetPalanca()) co_return;
    auto* master = FindComponentByName<Master>("MasterOBJ");
    if (!master) co_return;
    master->IniciarJuego(true);
    auto* fondo = FindComponentByName<MusicaBG>("MasterOBJ");
    if (!fondo) co_return;
    fondo->RecibirMusica(0, 2);
    auto* secciones = FindComponentByName<ATCObjs>("InicioCarga");
    if (!secciones) co_return;
    secciones->SetAtc(1, true);
}

// The placement table: each item's candidate places, and the drawer of those inside one.
bool InicioCarga::SetPosLlaveCH() { return Colocar(0, {{0, -1}, {1, -1}, {2, 0}, {3, 1}, {4, 2}}); }
bool InicioCarga::SetLlaveEST() { return Colocar(1, {{19, 12}, {20, 13}, {21, 14}}); }
bool InicioCarga::SetLlaveS3() { return Colocar(2, {{13, 9}, {14, 10}, {15, 11}}); }
bool InicioCarga::SetPalanca() { return Colocar(3, {{9, -1}, {10, -1}, {11, -1}}); }

// Parenting comes before moving, so an item in a drawer ends on its marker and then follows the drawer.
bool InicioCarga::Colocar(int llave, const std::vector<Lugar>& lugares) {
    // With Colocar(1, ...), drawing the second place gives {20, 13}: marker 20 supplies the
    // position and rotation, and drawer 13 becomes the parent.
    const Lugar& lugar = lugares[size_t(engine().GetRandom().Range(0, int(lugares.size())))];
    engine::GameObject* marcador = Entrada(posiciones, "posiciones", lugar.posicion);
    if (!marcador) return false;
    if (lugar.cajon >= 0) {
        engine::GameObject* item = Entrada(llaves, "llaves", llave);
        // The drawer is looked up only if the item exists, so one missing item does not raise two
        // faults here.
        engine::GameObject* cajon = item ? Entrada(cajones, "cajones", lugar.cajon) : nullptr;
        if (!cajon) return false;
        item->SetParent(cajon, true);
    }
    if (!DistribuirObjetos(marcador->transform.Position(), marcador->transform.Rotation(), llaves, llave))
        return false;
    engine().GetTrace().Emit("key_placed", {{"item", llave},
                                            {"place", lugar.posicion},
                                            {"drawer", lugar.cajon >= 0 ? engine::TraceValue(lugar.cajon) : engine::TraceValue()}});
    return true;
}

bool InicioCarga::DistribuirObjetos(const glm::vec3& posicion, const glm::quat& rotacion,
                                    const std::vector<engine::ObjectRef>& obj, int i) {
    engine::GameObject* item = Entrada(obj, "llaves", i);
    if (!item) return false;
    item->transform.SetPosition(posicion);
    item->transform.SetRotation(rotacion);
    return true;
}

engine::GameObject* InicioCarga::Entrada(const std::vector<engine::ObjectRef>& lista, const char* campo,
                                         int i) const {
    engine::GameObject* object = i >= 0 && size_t(i) < lista.size() ? lista[size_t(i)].get() : nullptr;
    if (!object) Fault(std::string("`") + campo + "` has no object at index " + std::to_string(i));
    return object;
}

void InicioCarga::ActivarBus() {
    engine::GameObject* player = FindWithTag("Player");
    if (!player) return;
    player->SetActive(false);
    engine::GameObject* camara = camBus.get();
    engine::GameObject* autobus = bus.get();
    if (!camara || !autobus) {
        Fault("`camBus` or `bus` is not set");
        return;
    }
    camara->SetActive(true);
    camara->SetParent(autobus, true);
    busE = true;
    if (!luzBus) {
        Fault("`luzBus` is not set");
        return;
    }
    luzBus->SetActive(true);
    StartRoutine(Huir(4));
}

engine::Routine InicioCarga::Huir(float seg) {
    co_await Wait(seg);
    engine::GameObject* autobus = FindByName("Bus");
    if (!autobus) co_return;
    // The event goes to the object found under the name "Bus" after the wait, not to the `bus`
    // reference.
    engine::CallOperation(*this, *autobus, "EventoObjetos", "Eventos", std::string("Bus"));
}

}  // namespace mireva
