#include "world/Rotacion.h"

#include <algorithm>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/CallOperation.h"
#include "engine/core/Engine.h"

namespace mireva {

void Rotacion::Start() { StartRoutine(Rotar(3.0f)); }

engine::Routine Rotacion::Rotar(float seg) {
    co_await Wait(seg);
    engine().Log(gameObject().Name());
    engine().Log("mars");
    engine().GetTrace().Emit("prop_turn", {{"name", gameObject().Name()}});
    // A level prop cannot name the launch scene's game master: then it is found by its tag.
    engine::GameObject* master = gm ? gm.get() : FindWithTag("Master");
    if (master) engine::CallOperation(*this, *master, "FPSPlayer", "ATCPlayer", false);
    fijar = true;
}

void Rotacion::Update() {
    if (!fijar) return;
    // Looked up without a fault: her absence is a moment of the story, not a content error.
    target = engine().FindWithTag("Conejo");
    engine::GameObject* mireva = target.get();
    if (!mireva) return;
    glm::quat from = transform().Rotation(), to = mireva->transform.Rotation();
    if (glm::dot(from, to) < 0.0f) to = -to;  // the short way round
    float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(from) * to)));
    float step = speed * engine().GetTime().deltaTime;
    if (angle <= 1e-4f) return;
    transform().SetRotation(glm::slerp(from, to, std::min(1.0f, step / angle)));
}

}  // namespace mireva
