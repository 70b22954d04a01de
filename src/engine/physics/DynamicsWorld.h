#pragma once
#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's dynamics world, stepped in full while a dynamic body takes part.
// Without one, the step keeps only the passes whose results are read: the
// kinematic bodies' velocities, the bounding boxes and the broadphase's pairs
// (what trigger contacts start from). Islands, the solver and integration
// would have nothing to act on: only dynamic bodies pair with solids.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void Step(float dt);

private:
    bool AnyDynamicBody() const;
};

}  // namespace engine
