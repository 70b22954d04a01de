#include "player/Player.h"

namespace mireva {

void Player::Start() { FPSobj = FindWithTag("Player"); }

void Player::ResetearEstado() {
    perseguido = false;
    vivo = true;
}

}  // namespace mireva
