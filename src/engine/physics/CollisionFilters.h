#pragma once
#include <btBulletCollisionCommon.h>

namespace engine {

// Which pairs the broadphase keeps: never two static volumes, never two parts
// of one body; triggers meet other triggers and anything that moves, never a
// static solid; solids meet dynamic bodies (characters sweep on their own,
// kinematic and static solids never push).
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Trigger pairs are tested exactly after the step, never solved.
class Dispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

}  // namespace engine
