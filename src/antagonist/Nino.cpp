/*
 * Turns on the object's idle animation as soon as it starts.
 */
#include "antagonist/Nino.h"

#include "engine/anim/Animator.h"

namespace mireva {

void Nino::Start() {
    _animator = Need<engine::Animator>(&gameObject());
    if (_animator) _animator->SetBool("Idle", true);
}

}  // namespace mireva
