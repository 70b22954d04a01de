#pragma once
#include "shell/Fundido.h"

namespace mireva {

// The game's screen fade, on the game master object.
class Fade final : public Fundido {
public:
    // Towards black (`opc`) from transparent, or from black back to the picture, taking `seg`.
    void FadeToCustom(bool opc, float seg) { Iniciar(opc, seg); }
    void Faden(bool showing, float seconds) { Iniciar(showing, seconds); }
};

}  // namespace mireva
