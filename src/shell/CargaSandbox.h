#pragma once
#include <string>

#include "engine/core/Component.h"

namespace mireva {

// In the launch scene until the menu and level scenes exist: loads the
// try-out room (or the level the command line asks for) beside the launch
// scene in its first-frame set-up.
class CargaSandbox : public engine::Component {
public:
    std::string escena = "Sandbox";
    void Start() override;
};

}  // namespace mireva
