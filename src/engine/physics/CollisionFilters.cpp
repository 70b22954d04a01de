/*
 * Decides in two stages which pairs of collision objects Bullet works on: PairFilter says whether
 * the broadphase keeps a pair, and Dispatcher whether a kept pair gets contacts. Trigger pairs can
 * pass the first stage but stop at the second, so they stay listed as overlapping without pushing
 * anything.
 */
#include "engine/physics/CollisionFilters.h"

#include "engine/physics/PhysicsVolume.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

PhysicsBody* OwnerOf(const btCollisionObject* o) {
    if (PhysicsBody* b = BodyOfObject(o)) return b;
    PhysicsVolume* v = VolumeOf(o);
    return v ? v->owner : nullptr;
}
bool IsDynamic(const btCollisionObject* o) {
    PhysicsBody* b = BodyOfObject(o);
    return b && !b->rigidbody->IsKinematic();
}
bool IsMobile(const btCollisionObject* o) {
    if (BodyOfObject(o)) return true;
    PhysicsVolume* v = VolumeOf(o);
    return v && v->moving;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!IsMobile(a) && !IsMobile(b)) return false;
    PhysicsBody* ownerA = OwnerOf(a);
    // The null test matters: two volumes without a body both have a null owner and would otherwise
    // count as parts of one body.
    if (ownerA && ownerA == OwnerOf(b)) return false;
    // A trigger is entered only by what moves or by another trigger: static
    // solids (the level's walls and floors above all) never pair with it.
    if (IsTriggerObject(a) || IsTriggerObject(b))
        return (IsTriggerObject(a) || IsMobile(a)) && (IsTriggerObject(b) || IsMobile(b));
    // Being mobile is not enough here: a kinematic body against a static wall passed the test
    // above and is dropped now.
    return IsDynamic(a) || IsDynamic(b);
}

bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (IsTriggerObject(a) || IsTriggerObject(b)) return false;
    return btCollisionDispatcher::needsCollision(a, b);
}

}  // namespace engine
