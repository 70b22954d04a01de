#pragma once

namespace engine {

// Gives the calling thread the lowest scheduling priority, so that work done
// ahead of need (reading sounds, a scene loading behind the menu) takes only
// the time the frame's thread and the driver leave free on a busy machine.
// Where the system has no such setting it does nothing.
void LowerThisThreadsPriority();

}  // namespace engine
