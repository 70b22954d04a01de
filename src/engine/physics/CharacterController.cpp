#include "engine/physics/CharacterController.h"

#include <btBulletDynamicsCommon.h>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/LevelChunk.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

constexpr float kSkin = 0.01f;       // gap kept between the capsule and what it touches
constexpr int kSlideIterations = 4;  // wall contacts resolved per move
constexpr int kRecoverIterations = 4;

// Whether the capsule meets this object: not itself, no trigger, and not the
// level mesh, whose members it meets as boxes in the level's box world.
bool Meets(const btCollisionObject* self, const btCollisionObject* o) {
    return o != self && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) && !LevelChunk::Of(o);
}

// The nearest solid, non-trigger volume in the way, ignoring the capsule
// itself and surfaces it is already leaving.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(self), direction((to - from).normalized()) {}
    const btCollisionObject* self;
    btVector3 direction;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return Meets(self, o) && ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorld) override {
        btVector3 normal = normalInWorld ? result.m_hitNormalLocal
                                         : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                               result.m_hitNormalLocal;
        if (normal.dot(direction) > -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorld);
    }
};

// The nearest solid volume along a ray, passing the capsule itself.
struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
    GroundRay(const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), self(self) {}
    const btCollisionObject* self;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
               ClosestRayResultCallback::needsCollision(proxy);
    }
};

// The deepest penetration of the capsule into a solid volume. What it does not
// meet (triggers, the level mesh) is passed over before any contact is computed.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    explicit PenetrationCallback(const btCollisionObject* self) : self(self) {}
    const btCollisionObject* self;
    btVector3 push{0, 0, 0};
    float depth = 0.0f;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return Meets(self, o) && ContactResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = -cp.getDistance();
        if (d <= depth) return 0;
        depth = d;
        // The normal points from the second object towards the first.
        push = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }
};

// Whether a solid the capsule meets has a bounding box within a region.
struct SolidInBox : btBroadphaseAabbCallback {
    explicit SolidInBox(const btCollisionObject* self) : self(self) {}
    const btCollisionObject* self;
    bool found = false;
    bool process(const btBroadphaseProxy* proxy) override {
        found = found || Meets(self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Bit for bit: a sign of zero or a NaN gives another move.
template <typename T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

void CharacterController::OnEnable() {
    world_ = engine().GetSystem<PhysicsWorld>();
    if (world_) world_->Add(*this);
    grounded_ = false;
    lastRepeatable_ = false;  // a new capsule, perhaps of another size
}

void CharacterController::OnDisable() {
    if (world_) world_->Remove(*this);
}

bool CharacterController::Walkable(const glm::vec3& normal) const {
    return normal.y >= std::cos(glm::radians(slopeLimit)) - 1e-4f;
}

// The normal of the surface just inside a contact, by a short ray down: a
// face gives its own, a step's edge the top beyond it.
bool CharacterController::SurfaceAt(const glm::vec3& point, const glm::vec3& normal, glm::vec3& surface) {
    glm::vec3 probe = point;
    glm::vec3 inward(-normal.x, 0.0f, -normal.z);
    if (glm::dot(inward, inward) > 1e-8f) probe += glm::normalize(inward) * 0.02f;
    btVector3 from = Bt(probe + glm::vec3(0, 0.05f, 0)), to = Bt(probe - glm::vec3(0, 0.05f, 0));
    castRay_ = true;
    GroundRay ray(world_->CharacterObject(*this), from, to);
    world_->BulletWorld().rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    surface = glm::normalize(Glm(ray.m_hitNormalWorld));
    return true;
}

// The round bottom meets a step's edge with a steep normal; the edge supports
// the capsule when it is no higher than a step and the surface beyond it is
// walkable. The ground is the surface under the contact, not the edge's slant.
bool CharacterController::Supports(const glm::vec3& point, const glm::vec3& normal, float highest,
                                   glm::vec3& ground) {
    if (normal.y > 0.9999f) {  // flat under the capsule's lowest point: that is the ground, no ray needed
        ground = normal;
        return true;
    }
    glm::vec3 surface(0.0f);
    bool found = SurfaceAt(point, normal, surface);
    if (Walkable(normal)) {
        ground = found && Walkable(surface) ? surface : normal;
        return true;
    }
    ground = surface;
    return point.y <= highest && found && Walkable(surface);
}

float CharacterController::Sweep(glm::vec3 from, glm::vec3 motion, glm::vec3& normal, glm::vec3* point) const {
    if (glm::dot(motion, motion) < 1e-12f) return 1.0f;
    btCollisionObject* self = world_->CharacterObject(*this);
    btTransform start(btQuaternion::getIdentity(), Bt(from));
    btTransform end(btQuaternion::getIdentity(), Bt(from + motion));
    SweepCallback callback(self, start.getOrigin(), end.getOrigin());
    auto* capsule = static_cast<btConvexShape*>(self->getCollisionShape());
    if (sweepWorld_) world_->BulletWorld().convexSweepTest(capsule, start, end, callback);
    world_->LevelBoxes().convexSweepTest(capsule, start, end, callback);
    if (!callback.hasHit()) return 1.0f;
    normal = Glm(callback.m_hitNormalWorld);
    if (point) *point = Glm(callback.m_hitPointWorld);
    return callback.m_closestHitFraction;
}

// Moves as far as possible along `motion`, sliding along what it meets.
glm::vec3 CharacterController::Slide(glm::vec3 at, glm::vec3 motion, bool walking) {
    for (int i = 0; i < kSlideIterations && glm::dot(motion, motion) > 1e-10f; ++i) {
        glm::vec3 normal(0.0f);
        float fraction = Sweep(at, motion, normal);
        float length = glm::length(motion);
        glm::vec3 dir = motion / length;
        if (fraction >= 1.0f) {
            at += motion;
            break;
        }
        float travel = std::max(0.0f, fraction * length - kSkin);
        at += dir * travel;
        motion = dir * (length - travel);
        // While walking, walls and slopes too steep push back only sideways, so
        // the capsule never climbs them; a fall slides down along them.
        glm::vec3 plane = normal;
        if (walking && !Walkable(normal)) {
            plane.y = 0.0f;
            if (glm::dot(plane, plane) < 1e-8f) break;
            plane = glm::normalize(plane);
        }
        motion -= plane * glm::dot(motion, plane);
    }
    return at;
}

glm::vec3 CharacterController::Recover(glm::vec3 at) {
    btCollisionObject* self = world_->CharacterObject(*this);
    for (int i = 0; i < kRecoverIterations; ++i) {
        self->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(at)));
        PenetrationCallback callback(self);
        if (sweepWorld_ || i > 0) world_->BulletWorld().contactTest(self, callback);
        world_->LevelBoxes().contactTest(self, callback);
        if (callback.depth <= 1e-4f) break;
        at += Glm(callback.push) * (callback.depth + kSkin * 0.5f);
    }
    return at;
}

bool CharacterController::SolidWithinReach(glm::vec3 from, glm::vec3 displacement) const {
    btCollisionObject* self = world_->CharacterObject(*this);
    btVector3 low, high;
    self->getCollisionShape()->getAabb(btTransform(btQuaternion::getIdentity(), Bt(from)), low, high);
    // The farthest any sweep of the move goes: across, a step up, down by the
    // fall and a step, with room to spare.
    float reach = glm::length(displacement) + 2.0f * std::abs(stepOffset) + 0.1f;
    btVector3 margin(reach, reach, reach);
    SolidInBox solids(self);
    world_->BulletWorld().getBroadphase()->aabbTest(low - margin, high + margin, solids);
    return solids.found;
}

bool CharacterController::Repeats(const Repeatable& move) const {
    return lastRepeatable_ && Same(move.from, last_.from) && Same(move.displacement, last_.displacement) &&
           Same(move.center, last_.center) && Same(move.height, last_.height) &&
           Same(move.stepOffset, last_.stepOffset) && Same(move.slopeLimit, last_.slopeLimit) &&
           move.groundedBefore == last_.groundedBefore && move.levelChanges == last_.levelChanges;
}

// Without a solid of the world within reach a move meets only the level's
// boxes (the world is not swept at all) and depends only on where it starts,
// its displacement, the controller's state and fields and those boxes: the
// same again gives the same move, which is not swept again.
void CharacterController::Move(glm::vec3 displacement) {
    if (!world_ || !volume_) return;
    world_->Prepare();
    Repeatable move{transform().Position() + center, displacement, center, height, stepOffset, slopeLimit,
                    grounded_, world_->LevelChanges(), {}, {}, false};
    bool solidNear = SolidWithinReach(move.from, displacement);
    if (!solidNear && Repeats(move)) {
        grounded_ = last_.groundedAfter;
        groundNormal_ = last_.groundNormal;
        Place(last_.to);
        return;
    }
    castRay_ = false;
    sweepWorld_ = solidNear;
    glm::vec3 start = Recover(move.from);
    bool recovered = !Same(start, move.from);
    if (recovered) sweepWorld_ = SolidWithinReach(start, displacement);
    glm::vec3 at = SweptMove(start, displacement);
    move.to = at;
    move.groundNormal = groundNormal_;
    move.groundedAfter = grounded_;
    last_ = move;
    lastRepeatable_ = !castRay_ && !recovered && !solidNear;
    Place(at);
}

// Up by a step's height, across, then down onto whatever is there.
glm::vec3 CharacterController::SweptMove(glm::vec3 at, glm::vec3 displacement) {
    float feet = at.y - 0.5f * height;
    glm::vec3 horizontal(displacement.x, 0.0f, displacement.z);
    bool walking = glm::dot(horizontal, horizontal) > 1e-12f;
    glm::vec3 normal(0.0f);
    float lift = grounded_ && walking ? stepOffset : 0.0f;
    float raised = lift * Sweep(at, {0.0f, lift, 0.0f}, normal);
    raised = std::max(0.0f, raised - (raised < lift ? kSkin : 0.0f));
    at.y += raised;
    at = Slide(at, horizontal, true);

    float drop = raised - displacement.y;  // how far below the raised height the move ends
    float snap = grounded_ && displacement.y <= 0.0f ? stepOffset : 0.0f;
    grounded_ = false;
    if (drop + snap > 0.0f) {
        float reach = drop + snap;
        glm::vec3 point(0.0f);
        float fraction = Sweep(at, {0.0f, -reach, 0.0f}, normal, &point);
        if (fraction < 1.0f && Supports(point, normal, feet + stepOffset, groundNormal_)) {
            at.y -= std::max(0.0f, fraction * reach - kSkin);
            grounded_ = true;
        } else if (drop > 0.0f) {
            at = Slide(at, {0.0f, -drop, 0.0f}, false);
            grounded_ = Sweep(at, {0.0f, -2.0f * kSkin, 0.0f}, normal, &point) < 1.0f &&
                        Supports(point, normal, feet + stepOffset, groundNormal_);
        }
    } else if (drop < 0.0f) {
        at = Slide(at, {0.0f, -drop, 0.0f}, false);
    }
    return at;
}

void CharacterController::Place(glm::vec3 capsuleCenter) {
    transform().SetPosition(capsuleCenter - center);
    if (btCollisionObject* self = world_ ? world_->CharacterObject(*this) : nullptr)
        self->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(capsuleCenter)));
}

void CharacterController::Teleport(glm::vec3 position) {
    grounded_ = false;
    transform().SetPosition(position);
    Place(position + center);
}

}  // namespace engine
