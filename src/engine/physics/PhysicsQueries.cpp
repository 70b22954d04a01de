// Rays through the world: the nearest solid volume along a line, or whether one lies on it.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Whether a point (in the shape's frame) lies inside a box, sphere or capsule
// or on its surface; false for any other shape.
bool Inside(const btCollisionShape& shape, const btVector3& p) {
    constexpr btScalar kSurface = 1e-3f;  // a point this close to the surface counts as on it
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin() + btVector3(1, 1, 1) * kSurface;
            return btFabs(p.x()) <= half.x() && btFabs(p.y()) <= half.y() && btFabs(p.z()) <= half.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            btScalar radius = static_cast<const btSphereShape&>(shape).getRadius() + kSurface;
            return p.length2() <= radius * radius;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            btScalar half = capsule.getHalfHeight(), radius = capsule.getRadius() + kSurface;
            btVector3 axis(0, btClamped(p.y(), -half, half), 0);  // nearest point of the core segment
            return (p - axis).length2() <= radius * radius;
        }
        default: return false;
    }
}

// The nearest solid hit on the mask's layers; compound members are checked one by one.
// A volume the ray starts in or on cannot be hit, so it is not cast against
// at all (the player's own capsule, for rays from the camera or the feet).
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t mask)
        : ClosestRayResultCallback(from, to), layerMask(mask), origin(from) {
        // Triangles face out of their volume: a ray from inside a merged box leaves it unhit.
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    uint32_t layerMask;
    btVector3 origin;
    PhysicsVolume* hitVolume = nullptr;  // the member hit inside a body or the level
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (IsTriggerObject(o) || !(uint32_t(proxy->m_collisionFilterGroup) & layerMask)) return false;
        return !Inside(*o->getCollisionShape(), o->getWorldTransform().invXform(origin));
    }
    // Whether the hit counts, and the member hit (none for a volume of its own).
    bool Counts(const btCollisionWorld::LocalRayResult& result, PhysicsVolume*& member) const {
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        member = nullptr;
        if (PhysicsBody* body = BodyOfObject(result.m_collisionObject)) {
            if (child < 0 || child >= int(body->members.size())) return false;
            member = body->members[child];
        } else if (LevelChunk* level = LevelChunk::Of(result.m_collisionObject)) {
            member = level->VolumeAt(child);
            if (!member) return false;
        }
        return !member || (uint32_t(LayerBit(*member->object)) & layerMask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
        PhysicsVolume* member;
        if (!Counts(result, member)) return m_closestHitFraction;
        hitVolume = member;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    }
};

// Whether a hit that counts lies nearer than `within` along a ray `reach` long; the first
// one found ends the ray. Every hit that counts has an object, so this is the nearest
// hit's distance compared with `within`.
struct BlockCallback : RayCallback {
    BlockCallback(const btVector3& from, const btVector3& to, uint32_t mask, float reachOfRay, float withinOfRay)
        : RayCallback(from, to, mask), reach(reachOfRay), within(withinOfRay) {}
    float reach, within;
    bool blocked = false;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
        PhysicsVolume* member;
        if (!Counts(result, member)) return m_closestHitFraction;
        if (result.m_hitFraction * reach < within) {
            blocked = true;
            m_closestHitFraction = 0.0f;  // the world casts no further
            return 0.0f;
        }
        return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    }
};

// The ray's segment: `maxDistance` (at most kUnlimitedRay) along `direction`; none when
// either is naught.
struct Segment {
    btVector3 from, to;
    float reach;
};
std::optional<Segment> SegmentOf(glm::vec3 origin, glm::vec3 direction, float maxDistance) {
    float length = glm::length(direction);
    if (!(length > 0.0f && maxDistance > 0.0f)) return std::nullopt;
    glm::vec3 dir = direction / length;
    float reach = std::min(maxDistance, PhysicsWorld::kUnlimitedRay);
    return Segment{Bt(origin), Bt(origin + dir * reach), reach};
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                uint32_t layerMask) const {
    Prepare();
    std::optional<RaycastHit> hit;
    if (auto ray = SegmentOf(origin, direction, maxDistance)) {
        RayCallback callback(ray->from, ray->to, layerMask);
        impl_->world.rayTest(ray->from, ray->to, callback);
        if (callback.hasHit()) {
            const btCollisionObject* o = callback.m_collisionObject;
            GameObject* object = nullptr;
            if (PhysicsBody* body = BodyOfObject(o)) object = &body->rigidbody->gameObject();
            else if (PhysicsVolume* v = callback.hitVolume ? callback.hitVolume : VolumeOf(o))
                object = v->owner ? &v->owner->rigidbody->gameObject() : v->object;
            if (object) hit = RaycastHit{object, Glm(callback.m_hitPointWorld), callback.m_closestHitFraction * ray->reach};
        }
    }
    Trace& trace = impl_->engine.GetTrace();
    if (trace.PhysicsDetail())
        trace.Emit("raycast", {{"origin", origin},
                               {"direction", direction},
                               {"hit", hit ? TraceValue(hit->object->Name()) : TraceValue()},
                               {"distance", hit ? TraceValue(hit->distance) : TraceValue()}});
    return hit;
}

bool PhysicsWorld::RayBlocked(glm::vec3 origin, glm::vec3 direction, float maxDistance, float within,
                              uint32_t layerMask) const {
    Prepare();
    auto ray = SegmentOf(origin, direction, maxDistance);
    if (!ray) return false;
    BlockCallback callback(ray->from, ray->to, layerMask, ray->reach, within);
    impl_->world.rayTest(ray->from, ray->to, callback);
    return callback.blocked;
}

}  // namespace engine
