#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/audio/AudioClipRef.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class Animator;
class AudioSource;
class NavAgent;
}  // namespace engine

namespace mireva {

// One leg of Mireva's route: the patrol point she heads for next and the
// seconds she stands before setting off.
struct TramoRuta {
    std::string_view siguiente;
    int espera;
};

// The route table: the leg that follows the last patrol point whose volume she
// entered, or nothing when the name is not one of "PP1".."PP14".
std::optional<TramoRuta> TramoSiguiente(std::string_view nombreSP);

// The rows of Mireva's frame step, in the order they are tested.
enum class FilaConejo { Parada, Persiguiendo, Alcanzado, Llegando, Patrullando, Revisando, Aturdida, Atacando, Nada };

// Mireva: walks her patrol loops, chases the player her vision ray saw, kills
// at 3 units, and is stunned, made immune and finally defeated by the mines.
// A per-frame state machine written as boolean flags.
class ConejoPatrol final : public engine::Component {
public:
    engine::ObjectRef player;
    engine::NavAgent* nv = nullptr;
    engine::AudioSource* au = nullptr;
    engine::AudioClipRef conejo_risa;  // kept for the template; her laughs come through the effects
    engine::Animator* _animator = nullptr;
    engine::ObjectRef rutaSig;
    engine::ObjectRef rutaTemp;
    bool playerSeg = false;
    bool contacto = false;
    bool primerContacto = false;
    bool inmovil = false;
    bool playervivo = true;
    bool atacando = false;
    bool patrol = false;
    bool idle = false;
    bool iniciarPatr = false;
    bool reTurn = false;
    bool mirar = false;
    bool revisar = false;
    bool muerto = false;
    bool ataque = false;
    bool inmune = false;
    bool onTrigger = false;
    std::string nombreSP;
    engine::ObjectRef RaycastOBJ;
    engine::ObjectRef hips;
    engine::ObjectRef gm;
    // The template names her first patrol point; it is looked up when she is created.
    std::string rutaInicial;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;

    void Perseguir();
    void Revisar(std::string ruta);
    void SetRuta(const std::string& opc);
    void EnviarRuta();
    void ATCPatrol(int opc);
    void EnviarJumpScare();
    void ATCConejo(bool opc);
    void EfectosSonido(int opc);

    // Damage and defeat.
    void Inmovil();
    void Muerte();
    void TakeDamage(int iDamage);
    void RevisarHP();
    void SetKinematic(bool opc);

    // The row the frame step would run now (the tests and the trace read it).
    FilaConejo FilaActual() const;
    int HP() const { return hp; }
    int SegEsp() const { return segEsp; }

private:
    engine::Routine ActivarPatrol(float seg);
    engine::Routine Iniciar(float seg);
    engine::Routine RetrasoAcciones(int opc, float seg);
    engine::Routine ReproducirSonido(int seg);
    engine::Routine ReactivarConejo(int seg);
    engine::Routine QuitarInmune(int seg);
    engine::Routine ATCColliders();

    void Animar(const char* encendido);
    // Heads for `destino` at `velocidad` with the one animation `animacion` on.
    void Ir(const glm::vec3& destino, float velocidad, const char* animacion);
    void SetBoxCollider(bool on);
    void AnunciarEstado(const char* estado, const engine::GameObject* destino);

    int hp = 0;
    int segEsp = 0;
    float radio = 0.3f;
    std::string_view estadoAnunciado_;  // names of the literals passed to AnunciarEstado
    const char* animado_ = nullptr;     // the animation Animar turned on last
    const engine::GameObject* destinoAnunciado_ = nullptr;
};

}  // namespace mireva
