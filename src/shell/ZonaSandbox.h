#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace mireva {

// A trigger volume of the try-out room: when the player walks in, it shows a
// subtitle, plays a sound and starts a song by number (-1 for none), each
// as a delayed command after `seg` seconds (songs at once, waiting `seg`),
// and calls `operaciones` of the game master's `componente` at once, in order
// (a try-out stand-in for scenes that are not built yet).
class ZonaSandbox : public engine::Component {
public:
    int subtitulo = -1;
    int sonido = -1;
    int cancion = -1;
    float seg = 0.0f;
    std::string componente;
    std::vector<std::string> operaciones;

    void OnTriggerEnter(engine::GameObject& other) override;
};

}  // namespace mireva
