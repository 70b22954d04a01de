/*
 * Runs one enemy as a per-frame state machine over boolean flags. Update asks FilaActual which row
 * applies and runs it, while routines, triggers and damage calls change the flags between frames.
 * Entering a patrol point stores its name in nombreSP, EnviarRuta turns that name into the next
 * leg, and ActivarPatrol starts the walk after the wait. The vision ray, switched on when the
 * player enters her trigger, calls Perseguir, and a chase that gets close enough ends in an
 * attack. Stuns undo themselves through ReactivarConejo, whereas Muerte sets muerto, which stops
 * the frame step.
 */
#include "antagonist/ConejoPatrol.h"

#include <array>
#include <glm/glm.hpp>

#include "antagonist/RaycastRadio.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Camara.h"
#include "player/Player.h"
#include "shell/DelayedCommands.h"
#include "shell/PlayerManager.h"
#include "world/Eventos.h"

namespace mireva {

namespace {

// The legs form two separate loops: PP1 leads into PP2 to PP6, which returns to PP2, and PP7 to
// PP14 returns to PP7. No leg joins them, so following the table alone keeps her in the loop she
// is in. A lap of the first waits 5 x 5 = 25 s, one of the second 2 + 3 = 5 s.
constexpr std::array<std::pair<std::string_view, TramoRuta>, 14> kRuta{{
    {"PP1", {"PP2", 5}},   {"PP2", {"PP3", 5}},   {"PP3", {"PP4", 5}},   {"PP4", {"PP5", 5}},
    {"PP5", {"PP6", 5}},   {"PP6", {"PP2", 5}},   {"PP7", {"PP8", 2}},   {"PP8", {"PP9", 0}},
    {"PP9", {"PP10", 0}},  {"PP10", {"PP11", 0}}, {"PP11", {"PP12", 0}}, {"PP12", {"PP13", 0}},
    {"PP13", {"PP14", 3}}, {"PP14", {"PP7", 0}},
}};

constexpr std::array<const char*, 5> kParametros{"idle", "caminando", "corriendo", "ataque", "mareado"};

constexpr float kDistanciaAtaque = 3.0f;
constexpr float kVelocidadPaseo = 2.0f;
constexpr float kVelocidadCarrera = 4.0f;
constexpr int kSegundosAturdida = 5;
// Counted from the same moment as the 5 s stun in Inmovil, so she is up again but still immune for
// the last 8 - 5 = 3 s.
constexpr int kSegundosInmune = 8;
constexpr float kEmpujeDerrota = 10000.0f;

// Calls `hacer` with every T on `object` and its descendants, depth first, as
// GetComponentsInChildren lists them, without a list.
template <class T, class F>
void CadaUnoEnHijos(const engine::GameObject& object, const F& hacer) {
    // The cast also matches classes derived from T. The loops walk these lists while `hacer` runs,
    // so it must not add or remove components or children.
    for (const auto& c : object.Components())
        if (auto* t = dynamic_cast<T*>(c.get())) hacer(*t);
    for (const engine::GameObject* child : object.Children()) CadaUnoEnHijos<T>(*child, hacer);
}

}  // namespace

std::optional<TramoRuta> TramoSiguiente(std::string_view nombreSP) {
    for (const auto& [punto, tramo] : kRuta)
        if (punto == nombreSP) return tramo;
    return std::nullopt;
}

// ---------------------------------------------------------------- creation

void ConejoPatrol::Start() {
    SetKinematic(true);
    hp = 100;
    au = gameObject().GetComponent<engine::AudioSource>();
    nv = gameObject().GetComponent<engine::NavAgent>();
    _animator = gameObject().GetComponent<engine::Animator>();
    if (auto* manager = PlayerManager::instance(engine())) player = manager->player.get();
    else Fault("no player manager to take the player from");
    if (_animator) _animator->SetBool("idle", true);
    TomarMaster(*this, gm);
    if (!rutaInicial.empty()) rutaSig = FindByName(rutaInicial);
    // No state flag is set yet, so the frame step does nothing until this ends or another order
    // comes. If she has entered no point by then, EnviarRuta keeps rutaInicial as the target with
    // a wait of 0.
    StartRoutine(Iniciar(5.0f));
}

// ---------------------------------------------------------------- frame step

FilaConejo ConejoPatrol::FilaActual() const {
    const glm::vec3 here = transform().Position();
    // Several flags can be set at once, and the order of the tests decides which wins: a chase
    // beats an investigation, and both beat a stun.
    if (idle) return FilaConejo::Parada;
    if (playerSeg) {
        engine::GameObject* target = player.get();
        // At 3.5 units she keeps chasing, at exactly 3.0 she has caught the player. A missing
        // player also gives false, which Update stops before it can lead to an attack.
        bool lejos = target && glm::distance(here, target->transform.Position()) > kDistanciaAtaque;
        return lejos ? FilaConejo::Persiguiendo : FilaConejo::Alcanzado;
    }
    if (patrol) {
        engine::GameObject* punto = rutaSig.get();
        bool llega = punto && glm::distance(here, punto->transform.Position()) < radio;
        return llega ? FilaConejo::Llegando : FilaConejo::Patrullando;
    }
    if (revisar) return FilaConejo::Revisando;
    if (inmovil) return FilaConejo::Aturdida;
    if (atacando && playervivo) return FilaConejo::Atacando;
    return FilaConejo::Nada;
}

void ConejoPatrol::Update() {
    if (!nv || muerto) return;
    const FilaConejo fila = FilaActual();
    if ((fila == FilaConejo::Persiguiendo || fila == FilaConejo::Alcanzado) && !player) {
        Fault("no player to chase (the player manager holds none)");
        return;
    }
    switch (fila) {
        case FilaConejo::Parada:
            nv->SetSpeed(0.0f);
            // The other flags are wiped on every frame she stands, so a new order must also clear
            // idle, as Perseguir and Revisar do, or it is lost here.
            playerSeg = patrol = atacando = revisar = inmovil = false;
            Animar("idle");
            AnunciarEstado("standing", nullptr);
            break;
        case FilaConejo::Persiguiendo:
            Ir(player->transform.Position(), kVelocidadCarrera, "corriendo");
            iniciarPatr = patrol = false;
            AnunciarEstado("chasing", nullptr);
            break;
        case FilaConejo::Alcanzado:
            playerSeg = revisar = false;
            atacando = true;
            break;
        case FilaConejo::Llegando:
            patrol = false;
            // nombreSP must already hold this point's name for the route to advance. Arriving at
            // PP3 with "PP3" stored picks PP4; with "PP2" still stored it would pick PP3 again.
            EnviarRuta();
            idle = true;
            break;
        case FilaConejo::Patrullando:
            if (!rutaSig) {
                Fault("no patrol point to walk to (rutaSig)");
                break;
            }
            playerSeg = false;
            Ir(rutaSig->transform.Position(), kVelocidadPaseo, "caminando");
            AnunciarEstado("patrolling", rutaSig.get());
            break;
        case FilaConejo::Revisando:
            if (!rutaSig) {
                Fault("no point to investigate (rutaSig)");
                break;
            }
            playerSeg = false;
            Ir(rutaSig->transform.Position(), kVelocidadCarrera, "corriendo");
            AnunciarEstado("investigating", rutaSig.get());
            break;
        case FilaConejo::Aturdida:
            nv->SetSpeed(0.0f);
            Animar("mareado");
            AnunciarEstado("stunned", nullptr);
            break;
        case FilaConejo::Atacando:
            nv->SetSpeed(0.0f);
            AnunciarEstado("attacking", nullptr);
            EnviarJumpScare();
            StartRoutine(RetrasoAcciones(0, 1.5f));
            // Nothing in this class sets playervivo again, so the attack row runs once and
            // ActivarPatrol starts no further walk.
            playerSeg = revisar = playervivo = false;
            Animar("ataque");
            break;
        case FilaConejo::Nada:
            break;
    }
}

void ConejoPatrol::Ir(const glm::vec3& destino, float velocidad, const char* animacion) {
    nv->SetSpeed(velocidad);
    nv->SetDestination(destino);
    Animar(animacion);
}

// Only she sets her parameters: the animation turned on last needs nothing set again.
void ConejoPatrol::Animar(const char* encendido) {
    if (!_animator || encendido == animado_) return;
    animado_ = encendido;
    for (const char* parametro : kParametros) _animator->SetBool(parametro, parametro == encendido);
}

// The trace hears of a state only when it changes (or she heads for a new point).
void ConejoPatrol::AnunciarEstado(const char* estado, const engine::GameObject* destino) {
    if (estado == estadoAnunciado_ && destino == destinoAnunciado_) return;
    estadoAnunciado_ = estado;
    destinoAnunciado_ = destino;
    if (destino) engine().GetTrace().Emit("mireva_state", {{"state", estado}, {"target", destino->Name()}});
    else engine().GetTrace().Emit("mireva_state", {{"state", estado}});
}

// ---------------------------------------------------------------- route

void ConejoPatrol::Perseguir() {
    patrol = idle = atacando = inmovil = false;
    playerSeg = true;
    engine().Log("ras");
}

// Sends her running to a named point. While revisar is set, OnTriggerEnter ignores patrol points
// and ActivarPatrol gives up, so a wait already under way cannot pull her back to the route.
void ConejoPatrol::Revisar(std::string ruta) {
    playerSeg = atacando = patrol = idle = inmovil = false;
    revisar = true;
    SetRuta(ruta);
}

void ConejoPatrol::SetRuta(const std::string& opc) {
    rutaTemp = rutaSig.get();
    rutaSig = FindByName(opc);
}

// After "PP6" she stands 5 s and then heads for PP2. A name outside the table keeps the previous
// target and wait, and the walk is still scheduled.
void ConejoPatrol::EnviarRuta() {
    if (auto tramo = TramoSiguiente(nombreSP)) {
        rutaSig = FindByName(tramo->siguiente);
        segEsp = tramo->espera;
    }
    ATCPatrol(segEsp);
}

void ConejoPatrol::ATCPatrol(int opc) {
    iniciarPatr = false;
    StartRoutine(ActivarPatrol(float(opc)));
}

engine::Routine ConejoPatrol::ActivarPatrol(float seg) {
    co_await Wait(seg);
    // Her state may have changed during the wait, so a dead player or an investigation cancels the
    // walk.
    if (!playervivo || revisar) co_return;
    engine().Log("salp");
    iniciarPatr = patrol = true;
    idle = false;
    if (nv) nv->SetSpeed(1.0f);
}

engine::Routine ConejoPatrol::Iniciar(float seg) {
    co_await Wait(seg);
    EnviarRuta();
}

engine::Routine ConejoPatrol::RetrasoAcciones(int opc, float seg) {
    co_await Wait(seg);
    if (opc != 0) co_return;
    playerSeg = revisar = inmovil = atacando = patrol = false;
    idle = true;
    engine().Log("tas");
}

engine::Routine ConejoPatrol::ReproducirSonido(int seg) {
    co_await Wait(seg);
    int sonido = engine().GetRandom().Range(10, 12);
    engine().GetTrace().Emit("mireva_laugh", {{"sound", sonido}});
    EfectosSonido(sonido);
}

// ---------------------------------------------------------------- the kill

void ConejoPatrol::EnviarJumpScare() {
    if (primerContacto) return;
    Player* victima = FindComponentWithTag<Player>("Player");
    if (!victima || !victima->vivo) return;
    primerContacto = true;
    Comandos::ATCMenu(*this, Comandos::MenuPor::Nombre, false, 0);
    Camara* camara = FindComponentWithTag<Camara>("MainCamera");
    if (!camara) return;
    camara->Rotar();
    Eventos* eventos = FindComponentByName<Eventos>("MasterOBJ");
    if (!eventos) return;
    eventos->EventoMuerte();
    victima->JumpScare();
    engine().GetTrace().Emit("kill", {{"ghost", gameObject().Name()}});
    const Destino master = Destino::Referencia(gm);
    // The delays are independent, so the sounds do not follow the order of the lines: 6 comes at
    // 0.2 s, 8 at 0.3 s, 9 at 4.5 s and 3 at 5 s.
    Comandos::EnviarSonido(*this, master, 6, 0.2f);
    Comandos::EnviarSonido(*this, master, 9, 4.5f);
    Comandos::EnviarSonido(*this, master, 8, 0.3f);
    Comandos::EnviarSonido(*this, master, 3, 5.0f);
}

void ConejoPatrol::ATCConejo(bool opc) {
    if (RaycastRadio* rayo = Need<RaycastRadio>(RaycastOBJ.get())) rayo->SetOnTrigger(opc);
}

void ConejoPatrol::EfectosSonido(int opc) {
    Comandos::EnviarSonido(*this, Destino::PorNombre("MasterOBJ"), opc);
}

// ---------------------------------------------------------------- triggers

void ConejoPatrol::OnTriggerEnter(engine::GameObject& other) {
    if (other.Tag() == "PuntoPatrullaje") {
        if (playerSeg || !playervivo || revisar || atacando) return;
        nombreSP = other.Name();
        StartRoutine(ReproducirSonido(7));
    } else if (other.Tag() == "Player") {
        if (inmovil || playerSeg || !playervivo) return;
        ATCConejo(true);
    }
}

void ConejoPatrol::OnTriggerExit(engine::GameObject& other) {
    // Leaving only stops the ray; a chase already begun goes on, since playerSeg is untouched.
    if (other.Tag() == "Player") ATCConejo(false);
    onTrigger = false;
}

// ---------------------------------------------------------------- damage and defeat

void ConejoPatrol::Inmovil() {
    // Immunity outlasts the stun, so a second call within the 8 s has no effect, and Mina reads
    // the same flag before going off.
    if (inmovil || inmune) return;
    playerSeg = atacando = patrol = idle = revisar = false;
    inmune = inmovil = true;
    engine().Log("saps2");
    StartRoutine(ReactivarConejo(kSegundosAturdida));
    StartRoutine(QuitarInmune(kSegundosInmune));
    // A ray left on could still call Perseguir, which clears inmovil and would cut the stun short.
    ATCConejo(false);
    SetBoxCollider(false);
}

// Ends both kinds of stun with hp back at 100 and resumes the walk to the current rutaSig, without
// choosing a new leg.
engine::Routine ConejoPatrol::ReactivarConejo(int seg) {
    co_await Wait(seg);
    engine().Log("laps");
    inmovil = revisar = playerSeg = atacando = false;
    patrol = true;
    iniciarPatr = false;
    hp = 100;
    StartRoutine(ActivarPatrol(0.0f));
    SetBoxCollider(true);
}

engine::Routine ConejoPatrol::QuitarInmune(int seg) {
    co_await Wait(seg);
    inmune = false;
}

// With hp at 100, a hit of 40 leaves 60 and starts a chase even if the ray has seen nobody;
// another 60 gives 0 and the stun in RevisarHP. Hits during a stun or an attack are ignored.
void ConejoPatrol::TakeDamage(int iDamage) {
    if (inmovil || atacando || hp <= 0) return;
    hp -= iDamage;
    if (hp > 0 && !playerSeg) {
        patrol = idle = inmovil = atacando = false;
        playerSeg = true;
        engine().Log("das");
    } else if (hp <= 0) {
        RevisarHP();
        engine().Log("kas");
    }
}

void ConejoPatrol::RevisarHP() {
    if (inmovil) return;
    playerSeg = atacando = patrol = idle = revisar = false;
    inmovil = true;
    engine().Log("saps");
    StartRoutine(ReactivarConejo(kSegundosAturdida));
    ATCConejo(false);
}

void ConejoPatrol::Muerte() {
    playerSeg = revisar = atacando = patrol = idle = false;
    inmovil = true;
    Comandos::DetenerMusica(*this, Destino::Referencia(gm), 0.0f);
    Comandos::EnviarSubtitulo(*this, Destino::Referencia(gm), 6, 6.0f);
    muerto = true;
    AnunciarEstado("defeated", nullptr);
    // The bodies must be released before the push below, because a kinematic body does not respond
    // to forces.
    SetKinematic(false);
    if (nv) nv->SetEnabled(false);
    if (auto* cadera = Need<engine::Rigidbody>(hips.get()))
        cadera->AddForce(transform().Up() * kEmpujeDerrota, engine::ForceMode::Force);
    StartRoutine(ATCColliders());
    if (_animator) _animator->SetEnabled(false);
}

// Freezes the fallen body after 6 s. The bodies turn kinematic before the colliders go off; still
// under physics and without colliders, they could drop through the floor.
engine::Routine ConejoPatrol::ATCColliders() {
    co_await Wait(6.0);
    SetKinematic(true);
    CadaUnoEnHijos<engine::Collider>(gameObject(), [](engine::Collider& volumen) {
        if (volumen.gameObject().ActiveInHierarchy()) volumen.SetEnabled(false);
    });
    engine().GetTrace().Emit("mireva_state", {{"state", "defeated"}, {"frozen", true}});
}

void ConejoPatrol::SetKinematic(bool opc) {
    CadaUnoEnHijos<engine::Rigidbody>(gameObject(), [opc](engine::Rigidbody& cuerpo) {
        if (cuerpo.gameObject().ActiveInHierarchy()) cuerpo.SetKinematic(opc);
    });
}

void ConejoPatrol::SetBoxCollider(bool on) {
    if (auto* caja = gameObject().GetComponent<engine::BoxCollider>()) caja->SetEnabled(on);
}

}  // namespace mireva
