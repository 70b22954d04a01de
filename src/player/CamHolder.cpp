/*
 * Switches the Animator between its "idle" and "Js" flags, always setting both together; Start
 * must have found the Animator, or either call only reports a fault.
 */
#include "player/CamHolder.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace mireva {

void CamHolder::Start() { _animator = gameObject().GetComponent<engine::Animator>(); }

void CamHolder::CamAnim() {
    if (!_animator) {
        Fault("no Animator for the jump-scare camera");
        return;
    }
    _animator->SetBool("idle", false);
    _animator->SetBool("Js", true);
    // Logged only after the flags are set, so a missing Animator leaves no entry.
    engine().Log("animacion");
}

void CamHolder::ResetearCamara() {
    if (!_animator) {
        Fault("no Animator for the jump-scare camera");
        return;
    }
    _animator->SetBool("idle", true);
    _animator->SetBool("Js", false);
}

}  // namespace mireva
