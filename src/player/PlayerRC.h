#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// What the action button does to a door, by the door's name.
enum class UsoPuerta { Cerrada, Abrir };
UsoPuerta UsoDePuerta(std::string_view nombre);

// Reach rules of the interaction ray: the distance is measured in 32-bit
// floats and compared, widened, with the 64-bit limits 1.7 and 2.2.
bool AlAlcance(float distancia);
bool AlAlcanceDeMina(float distancia);

// The interaction ray: the action button uses what the camera looks at within
// reach; the talisman button lays a talisman on the floor as a mine.
class PlayerRC : public engine::Component {
public:
    bool onTrigger = false;
    engine::ObjectRef fpsCam;
    std::string tagS;
    std::string nombreTr;
    std::string nombreObj;
    int hitLayer = 1;
    engine::ObjectRef player;
    engine::TemplateRef talismanpr;
    engine::ObjectRef objeto;
    engine::ObjectRef gm;

    void Accion();
    void SetTalisman();
    void EjecutarEventos();
    void InteractuarPuertas();
    void EnviarSonido(int opc);

private:
    // The ray from the camera straight ahead, unbounded; records the hit. False when nothing is hit.
    bool Lanzar(glm::vec3& punto);
};

}  // namespace mireva
