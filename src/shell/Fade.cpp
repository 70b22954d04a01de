/*
 * Defines the shared fader pointer and clears it when its holder is destroyed.
 */
#include "shell/Fade.h"

namespace mireva {

Fade* Fade::Instance = nullptr;

void Fade::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace mireva
