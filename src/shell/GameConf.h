#pragma once
#include "engine/core/Component.h"

namespace mireva {

// The language code of the run: 0 English, 1 Spanish (any other value reads as Spanish).
class GameConf final : public engine::Component {
public:
    int idioma = 0;
    void SetIdioma(int opc) { idioma = opc; }
};

}  // namespace mireva
