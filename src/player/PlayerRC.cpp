/*
 * Turns a button press into an action on whatever the camera's ray hits. Lanzar casts the ray and
 * leaves the hit in tagS and objeto; Accion adds nombreObj, and EjecutarEventos checks the reach
 * and picks the handler by tag. These steps share fields instead of arguments, so the cast has to
 * come first. SetTalisman uses the same cast but places a talisman at the hit point.
 */
#include "player/PlayerRC.h"

#include <array>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/physics/Raycast.h"
#include "shell/DelayedCommands.h"
#include "world/EventoObjetos.h"
#include "world/Inventario.h"
#include "world/Puertas.h"

namespace mireva {

namespace {
constexpr std::array<std::string_view, 6> kPuertasCerradas{"Puerta_04", "Puerta_05", "Puerta_06",
                                                          "Puerta_07", "Puerta_09", "Puerta_10"};
constexpr double kAlcance = 1.7;
constexpr double kAlcanceMina = 2.2;
}  // namespace

UsoPuerta UsoDePuerta(std::string_view nombre) {
    for (std::string_view cerrada : kPuertasCerradas)
        if (cerrada == nombre) return UsoPuerta::Cerrada;
    return UsoPuerta::Abrir;
}

// The float is widened before the comparison, so 1.7f, which is about 1.70000005, is already out
// of reach. The negated test lets a NaN distance pass, while the mine's test below rejects it.
bool AlAlcance(float distancia) { return !(double(distancia) > kAlcance); }
bool AlAlcanceDeMina(float distancia) { return double(distancia) <= kAlcanceMina; }

bool PlayerRC::Lanzar(glm::vec3& punto) {
    engine::GameObject* camara = fpsCam.get();
    if (!camara) {
        Fault("no camera to cast from (fpsCam)");
        return false;
    }
    auto hit = engine::Raycast(engine(), camara->transform.Position(), camara->transform.Forward(),
                               std::numeric_limits<float>::infinity(), uint32_t(hitLayer));
    if (!hit) return false;
    // Written only on a hit; after a miss tagS and objeto keep the values of an earlier cast, so
    // callers must stop on false.
    tagS = hit->object->Tag();
    objeto = hit->object;
    punto = hit->point;
    return true;
}

void PlayerRC::Accion() {
    engine().Log("bla");
    glm::vec3 punto;
    if (!Lanzar(punto)) return;
    nombreObj = objeto->Name();
    engine().Log(nombreObj);
    engine().Log(nombreObj);
    EjecutarEventos();
}

void PlayerRC::EjecutarEventos() {
    engine::GameObject* cuerpo = player.get();
    if (!cuerpo) {
        Fault("no player body to measure from (player)");
        return;
    }
    // Reach is measured to the object's origin, not to the point hit, so a large object can be out
    // of reach although its surface is near.
    if (!AlAlcance(glm::distance(cuerpo->transform.Position(), objeto->transform.Position()))) return;
    if (tagS == "Objeto") {
        // An "Objeto" is handled by the game master's EventoObjetos, an "ObjAnimado" by the
        // component on the object itself.
        if (auto* eventos = Need<EventoObjetos>(gm.get())) eventos->Eventos(nombreObj);
    } else if (tagS == "Puerta") {
        InteractuarPuertas();
    } else if (tagS == "ObjAnimado") {
        if (auto* eventos = Need<EventoObjetos>(objeto.get())) eventos->Eventos(nombreObj);
    } else if (tagS == "Talisman") {
        auto* inventario = Need<Inventario>(gm.get());
        // Leaving here keeps the talisman in the world when there is no inventory to count it.
        if (!inventario) return;
        inventario->SetItems(2);
        if (auto* talisman = Need<EventoObjetos>(objeto.get())) talisman->DestruirTalisman();
    }
}

void PlayerRC::InteractuarPuertas() {
    auto* puerta = Need<Puertas>(objeto.get());
    if (!puerta) return;
    if (UsoDePuerta(nombreObj) == UsoPuerta::Cerrada) puerta->PuertaCerrada();
    else puerta->AbrirPuerta();
}

void PlayerRC::SetTalisman() {
    auto* inventario = FindComponentWithTag<Inventario>("Master");
    if (!inventario) return;
    const int talismanes = inventario->talismanes;
    glm::vec3 punto;
    if (!Lanzar(punto)) return;
    engine().Log(nombreObj);
    engine::GameObject* cuerpo = player.get();
    if (!cuerpo) {
        Fault("no player body to measure from (player)");
        return;
    }
    // The mine's reach goes to the point hit on the floor, since a floor's origin may lie far from
    // where the player looks.
    if (talismanes < 1 || tagS != "Suelo" || !AlAlcanceDeMina(glm::distance(cuerpo->transform.Position(), punto)))
        return;
    // The talisman is deducted last, so a failed Instantiate costs the player nothing. The
    // quaternion is the identity, with w first.
    if (!engine().Instantiate(talismanpr, punto, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))) return;
    EnviarSonido(1);
    inventario->RestarTalismanes();
}

void PlayerRC::EnviarSonido(int opc) {
    Comandos::EnviarSonido(*this, Destino::Referencia(gm), opc);
}

}  // namespace mireva
