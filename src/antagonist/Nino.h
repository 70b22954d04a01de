#pragma once
#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace mireva {

// A child apparition: it only starts its idle animation.
class Nino : public engine::Component {
public:
    void Start() override;

private:
    engine::Animator* _animator = nullptr;
};

}  // namespace mireva
