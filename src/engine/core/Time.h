#pragma once
#include <cstdint>

namespace engine {

// The simulation clock: a fixed step scaled by the global time scale.
// Nothing inside the simulation reads the wall clock.
struct Time {
    float fixedStep = 1.0f / 60.0f;  // seconds of real time per frame
    float timeScale = 1.0f;          // 0 freezes game time, routines, fades and physics
    float deltaTime = 0.0f;          // this frame's game seconds: fixedStep * timeScale
    double time = 0.0;               // game seconds since the engine started
    uint64_t frame = 0;              // frames stepped so far, including the current one
};

}  // namespace engine
