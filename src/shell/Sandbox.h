#pragma once
#include "engine/core/Component.h"

namespace mireva {

// The try-out room's starter and panel: puts the player into play when the
// room is created, and gives its buttons the game's numbered services, each
// issued as a delayed command with no wait.
class Sandbox : public engine::Component {
public:
    void Start() override;

    void Subtitulo(int opc);
    void Sonido(int opc);
    void Cancion(int opc);
    void DetenerCancion();
    void Fondo(int opc);
    // Black in 1 s, then back to the picture 2 s later in 1 s.
    void Fundir();
    void Idioma(int opc);
};

}  // namespace mireva
