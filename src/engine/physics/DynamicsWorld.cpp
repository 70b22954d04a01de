#include "engine/physics/DynamicsWorld.h"

namespace engine {

bool DynamicsWorld::AnyDynamicBody() const {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (!m_nonStaticRigidBodies[i]->isStaticOrKinematicObject()) return true;
    return false;
}

// What stepSimulation(dt, 0) does when no body is dynamic, in the same order.
void DynamicsWorld::Step(float dt) {
    if (AnyDynamicBody() || btFuzzyZero(dt)) {
        stepSimulation(dt, 0);
        return;
    }
    saveKinematicState(dt);
    btDispatcherInfo& info = getDispatchInfo();
    info.m_timeStep = dt;
    info.m_stepCount = 0;
    info.m_debugDraw = getDebugDrawer();
    updateAabbs();
    computeOverlappingPairs();
    clearForces();
}

}  // namespace engine
