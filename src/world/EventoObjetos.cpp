/*
 * Turns the name of a used object into its event: Eventos looks the name up in a table, checks its
 * flag in evs, then runs steps that animate, show or remove objects and send music, sounds and
 * subtitles through Comandos. The steps reach the game master through gm, which Awake fills in
 * when it is empty, so Awake has to run first. The cassettes form a chain that the light switch
 * begins and the apparition ends. Drawers stand outside the table and can be used repeatedly.
 */
#include "world/EventoObjetos.h"

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CallOperation.h"
#include "engine/core/Engine.h"
#include "shell/DelayedCommands.h"
#include "world/Historia.h"
#include "world/Inventario.h"

namespace mireva {

namespace {
constexpr int kBanderaArcade1 = 9;
constexpr int kBanderaArcade2 = 10;
constexpr int kSinSiguiente = -1;
}  // namespace

void EventoObjetos::Awake() {
    // A copy in a level cannot point at the game master in the launch scene: it takes it by tag.
    if (!gm) TomarMaster(*this, gm);
    au = gameObject().GetComponent<engine::AudioSource>();
    _animator = gameObject().GetComponent<engine::Animator>();
    if (au) au->volume = 0.5f;  // talismans, lockers and hand objects have none: nothing to set
}

// ---------------------------------------------------------------- the event table

void EventoObjetos::Eventos(const std::string& obj) {
    struct Evento {
        const char* nombre;
        int bandera;
        bool marca;  // the event sets its flag (the arcade machines only read theirs)
        std::function<void()> pasos;
    };
    // TomarCinta takes a cassette number counted from 1 and an index into vhs counted from 0, so
    // cassette n is vhs[n - 1]. VHS1 passes 4 and so shows vhs[4], the object that VHS5 removes.
    // Followed from the switch, which shows vhs[1], the order of play is VHS2, VHS7, VHS4, VHS1,
    // VHS5, VHS3, VHS6; changing one second argument breaks the chain.
    const Evento tabla[] = {
        {"Switch_Obj", 0, true, [this] { SwitchObj(); }},
        {"Llave", 1, true, [this] { Llave(); }},
        {"VHS1", 2, true, [this] { TomarCinta(1, 4); }},
        {"VHS2", 3, true, [this] { TomarCinta(2, 6); }},
        {"VHS3", 4, true, [this] { TomarCinta(3, 5); }},
        {"VHS4", 5, true, [this] { TomarCinta(4, 0); }},
        {"VHS5", 6, true, [this] { TomarCinta(5, 2); }},
        {"VHS6", 7, true, [this] { TomarCinta(6, kSinSiguiente); }},
        {"VHS7", 8, true, [this] { TomarCinta(7, 3); }},
        {"BotonRojo", kBotonRojo, true, [this] { BotonRojo(); }},
        {"Arcade_Move1", kBanderaArcade1, false, [this] { Animar("Arcade2"); }},
        {"Arcade_Move2", kBanderaArcade2, false, [this] { Animar("Arcade"); }},
    };
    engine().GetTrace().Emit("object_event", {{"name", obj}, {"object", gameObject().Name()}});
    for (const Evento& evento : tabla) {
        if (obj != evento.nombre) continue;
        if (Bandera(evento.bandera)) return;
        // The flag is set before the steps run, so an event that stops midway on a missing object
        // still counts as played. The arcade rows leave theirs alone and can run again while it is
        // clear.
        if (evento.marca) Marcar(evento.bandera);
        evento.pasos();
        return;
    }
    // A prefix test: "Cajon" and "Cajon2" both match. No flag is involved, so a drawer can be used
    // again.
    if (obj.rfind("Cajon", 0) == 0) MoverCajon();
}

// A drawer slides out when used and back in when used again.
void EventoObjetos::MoverCajon() {
    if (!_animator) return Fault("no animation controller to open the drawer with");
    // With Abrir clear, or Cerrar set, the drawer opens; with Abrir set and Cerrar clear it
    // closes. The two are written as opposites, so the next use turns the result round.
    bool abrir = !_animator->GetBool("Abrir") || _animator->GetBool("Cerrar");
    _animator->SetBool("Abrir", abrir);
    _animator->SetBool("Cerrar", !abrir);
}

void EventoObjetos::SwitchObj() {
    Animar("Switch");
    DetenerMusica(1.0f);
    EnviarMusica(0, 3.0f);
    EnviarSonido(2);
    EnviarSonido(18);
    EnviarSubtitulo(4, 2.0f);
    // Without luz the event ends here: the lights are not switched and the chain of cassettes does
    // not begin.
    if (!Activar(luz, "luz", true)) return;
    SetLuces(true);
    Activar(Cinta(1), "vhs[1]", true);
}

void EventoObjetos::Llave() {
    AnunciosNOR(2);
    if (!Activar(llave, "llave", false)) return;
    EnviarInventario(Inventario::kLlave);
}

void EventoObjetos::TomarCinta(int numero, int siguiente) {
    if (numero == 2) HudVHS(true, 0);
    if (numero == 6) {
        AnunciosNOR(2);
        HudVHS(false, 3);
        InvocarMireva();
    }
    EnviarInventario(Inventario::kCassette);
    if (numero == 7) AnunciosNOR(2);
    // A next cassette that cannot be shown ends the method before the removal, so the taken one
    // stays in the level although the inventory has been told of it.
    if (siguiente != kSinSiguiente && !Activar(Cinta(siguiente), "vhs[" + std::to_string(siguiente) + "]", true))
        return;
    engine::GameObject* propia = Cinta(numero - 1).get();
    if (!propia) return Fault("no cassette object to remove (vhs[" + std::to_string(numero - 1) + "])");
    engine().Remove(propia);
}

void EventoObjetos::BotonRojo() {
    Animar("Boton");
    // Eventos has set flag 11 on this copy; the zones read it on the master's, so it is set there
    // too. Without that component the two sounds are not sent.
    auto* maestra = Need<EventoObjetos>(gm.get());
    if (!maestra) return;
    maestra->BotonEvento();
    EnviarSonido(14);
    EnviarSonido(17);
}

// ---------------------------------------------------------------- operations

void EventoObjetos::HudVHS(bool opc, int seg) { StartRoutine(RetrasoHudVHS(opc, seg)); }

engine::Routine EventoObjetos::RetrasoHudVHS(bool opc, int seg) {
    co_await Wait(seg);
    // The && stops at the first missing object, so one gap gives one fault and the objects after
    // it keep their state.
    if (Activar(vhsImg, "vhsImg", opc) && Activar(num1, "num1", opc)) Activar(num2, "num2", opc);
}

void EventoObjetos::InvocarMireva() {
    if (!pos) return Fault("no marker to create the apparition at (pos)");
    engine().Instantiate(mireva, pos->transform.Position(), pos->transform.Rotation(), "Mireva");
    engine().Log("Mireva");
}

void EventoObjetos::BotonEvento() { Marcar(kBotonRojo); }

void EventoObjetos::EventosTR(int opc) {
    // EventosTr sends 0 after its apparition, which sets the same flag as the red button.
    if (opc == 0) Marcar(kBotonRojo);
}

void EventoObjetos::DestruirTalisman() { engine().Remove(&gameObject()); }

void EventoObjetos::EnviarInventario(int opc) {
    if (auto* inventario = Need<Inventario>(gm.get())) inventario->SetItems(opc);
}

void EventoObjetos::AnunciosNOR(int seg) {
    if (!gm) return Fault("no game master to request an advert from (gm)");
    Historia::PedirAnuncio(*this, *gm.get(), seg);
}

void EventoObjetos::SetLuces(bool opc) {
    if (!gm) return Fault("no game master to switch the lights with (gm)");
    engine::CallOperation(*this, *gm.get(), "Luces", "EventoLuces", opc);
    engine::CallOperation(*this, *gm.get(), "Lamparas", "EventoLamparas", opc);
}

void EventoObjetos::EnviarSubtitulo(int opc, float seg) {
    Comandos::EnviarSubtitulo(*this, Destino::Referencia(gm), opc, seg);
}

void EventoObjetos::EnviarSonido(int opc) { Comandos::EnviarSonido(*this, Destino::Referencia(gm), opc); }

void EventoObjetos::EnviarMusica(int opc, float seg) {
    Comandos::EnviarMusica(*this, Destino::Referencia(gm), opc, seg);
}

void EventoObjetos::DetenerMusica(float seg) { Comandos::DetenerMusica(*this, Destino::Referencia(gm), seg); }

// ---------------------------------------------------------------- helpers

bool EventoObjetos::Marcar(int index) {
    if (index < 0 || index >= int(evs.size())) {
        Fault("flag " + std::to_string(index) + " lies beyond evs");
        return false;
    }
    if (evs[size_t(index)]) return false;
    evs[size_t(index)] = true;
    Historia::Trazar(*this, "evs[" + std::to_string(index) + "]", true);
    return true;
}

void EventoObjetos::Animar(const char* parametro) {
    if (!_animator) return Fault(std::string("no animation controller to set \"") + parametro + "\" on");
    _animator->SetBool(parametro, true);
}

const engine::ObjectRef& EventoObjetos::Cinta(int k) const {
    // Static because the function returns a reference: a local fallback would be gone before the
    // caller read it.
    static const engine::ObjectRef ninguna;
    return k >= 0 && k < int(vhs.size()) ? vhs[size_t(k)] : ninguna;
}

bool EventoObjetos::Activar(const engine::ObjectRef& obj, const std::string& campo, bool on) {
    engine::GameObject* object = obj.get();
    if (!object) {
        Fault("no object to " + std::string(on ? "show" : "hide") + " (" + campo + ")");
        return false;
    }
    object->SetActive(on);
    return true;
}

}  // namespace mireva
