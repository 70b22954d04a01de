#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace mireva {

// The level start on "InicioCarga" of the level scene: 3 s after the level
// appears it hides the three keys and the lever at places drawn at random
// (inside drawers where the places lie in one), puts the player into play
// through the game master, starts background channel A 2 s later and leaves
// the first-floor room as the only active section, while the screen fades in
// from black over 3 s. It also holds a bus scene that only content starts.
class InicioCarga : public engine::Component {
public:
    engine::ObjectRef camBus;
    engine::ObjectRef bus;
    engine::ObjectRef luzBus;
    bool busE = false;
    std::vector<engine::ObjectRef> llaves;      // 0..2 the keys, 3 the lever
    std::vector<engine::ObjectRef> posiciones;  // the candidate places' markers
    std::vector<engine::ObjectRef> cajones;     // the drawers

    void Start() override;

    engine::Routine IniciarJuego(float seg);
    // Each places one item as the placement table says; false after a content fault.
    bool SetPosLlaveCH();
    bool SetLlaveEST();
    bool SetLlaveS3();
    bool SetPalanca();
    // Gives obj[i] this world position and rotation; false after a content fault.
    bool DistribuirObjetos(const glm::vec3& posicion, const glm::quat& rotacion,
                           const std::vector<engine::ObjectRef>& obj, int i);

    void ActivarBus();
    engine::Routine Huir(float seg);

private:
    struct Lugar {
        int posicion;
        int cajon;  // -1: not inside a drawer
    };
    bool Colocar(int llave, const std::vector<Lugar>& lugares);
    // Entry `i` of a list field, or null after a content fault naming the field.
    engine::GameObject* Entrada(const std::vector<engine::ObjectRef>& lista, const char* campo, int i) const;
};

}  // namespace mireva
