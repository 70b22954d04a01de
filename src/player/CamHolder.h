#pragma once
#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace mireva {

// The holder of the main camera; owns the jump-scare camera clip ("Js").
class CamHolder final : public engine::Component {
public:
    void Start() override;
    void CamAnim();
    void ResetearCamara();

private:
    engine::Animator* _animator = nullptr;
};

}  // namespace mireva
