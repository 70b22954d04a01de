#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>
#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LevelMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PoseWatch.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

btVector3 Bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 Glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat Glm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

int LayerBit(const GameObject& object) { return int(1u << (unsigned(object.Layer()) & 31u)); }

glm::vec3 WorldScale(const GameObject& object) {
    glm::vec3 scale = object.transform.localScale;
    for (const GameObject* p = object.Parent(); p; p = p->Parent()) scale *= p->transform.localScale;
    return scale;
}

enum : int { kVolumeTag = 1, kBodyTag = 2 };

}  // namespace

// One collider or character capsule taking part in the world.
struct PhysicsVolume {
    Collider* collider = nullptr;               // null for a character capsule
    CharacterController* character = nullptr;  // set for a character capsule
    GameObject* object = nullptr;
    PhysicsBody* owner = nullptr;  // the body it moves with
    uint64_t serial = 0;           // creation order: the order of trigger events
    bool trigger = false;
    bool moving = false;  // follows its object every step (body triggers, moved statics, characters)
    bool dead = false;    // left the world; freed after the current step
    int childIndex = -1;  // place in the owner's compound (solid body members)
    bool inLevel = false;  // a member of the level mesh; its own object sits in the level's box world
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> own;  // the volume's own object unless it sits in a compound
};

struct PhysicsBody {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<PhysicsVolume*> members;  // solid members, by compound child index
    int layers = 0;
    bool inWorld = false;
    bool dead = false;
};

namespace {

bool IsTriggerObject(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}
PhysicsVolume* VolumeOf(const btCollisionObject* o) {
    return o->getUserIndex() == kVolumeTag ? static_cast<PhysicsVolume*>(o->getUserPointer()) : nullptr;
}
PhysicsBody* BodyOfObject(const btCollisionObject* o) {
    return o->getUserIndex() == kBodyTag ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
}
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

// Which pairs the broadphase keeps: never two static volumes, never two parts
// of one body; triggers meet anything that moves; solids meet dynamic bodies
// (characters sweep on their own, kinematic and static solids never push).
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!IsMobile(a) && !IsMobile(b)) return false;
        PhysicsBody* ownerA = OwnerOf(a);
        if (ownerA && ownerA == OwnerOf(b)) return false;
        if (IsTriggerObject(a) || IsTriggerObject(b)) return true;
        return IsDynamic(a) || IsDynamic(b);
    }
};

// Trigger pairs are tested exactly after the step, never solved.
class Dispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (IsTriggerObject(a) || IsTriggerObject(b)) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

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
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        PhysicsVolume* member = nullptr;
        if (PhysicsBody* body = BodyOfObject(result.m_collisionObject)) {
            if (child < 0 || child >= int(body->members.size())) return m_closestHitFraction;
            member = body->members[child];
        } else if (LevelChunk* level = LevelChunk::Of(result.m_collisionObject)) {
            member = level->VolumeAt(child);
            if (!member) return m_closestHitFraction;
        }
        if (member && !(uint32_t(LayerBit(*member->object)) & layerMask)) return m_closestHitFraction;
        hitVolume = member;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    }
};

// Every pair of volumes in contact found by an exact test of one broadphase pair.
struct TouchCallback : btCollisionWorld::ContactResultCallback {
    PhysicsVolume* touchedA = nullptr;
    PhysicsVolume* touchedB = nullptr;
    std::vector<std::pair<PhysicsVolume*, PhysicsVolume*>>* out = nullptr;
    static PhysicsVolume* Resolve(const btCollisionObjectWrapper* w, int index) {
        const btCollisionObject* o = w->getCollisionObject();
        if (PhysicsVolume* v = VolumeOf(o)) return v;
        if (LevelChunk* level = LevelChunk::Of(o)) return level->VolumeAt(index);
        PhysicsBody* body = BodyOfObject(o);
        if (!body || index < 0 || index >= int(body->members.size())) return nullptr;
        return body->members[index];
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() >= 0.0f) return 0;
        PhysicsVolume* a = Resolve(w0, index0);
        PhysicsVolume* b = Resolve(w1, index1);
        if (!a || !b || a == b || (!a->trigger && !b->trigger)) return 0;
        if (a->serial > b->serial) std::swap(a, b);
        if (std::find(out->begin(), out->end(), std::make_pair(a, b)) == out->end()) out->emplace_back(a, b);
        return 0;
    }
};

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Engine& e)
        : engine(e),
          dispatcher(&configuration),
          world(&dispatcher, &broadphase, &solver, &configuration) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        world.getPairCache()->setOverlapFilterCallback(&filter);
    }
    ~Impl() {
        for (auto& v : volumes)
            if (!v->dead) RemoveOwn(*v);
        for (auto& b : bodies)
            if (b->inWorld) world.removeRigidBody(b->body.get());
    }

    Engine& engine;
    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    PairFilter filter;
    LevelMesh level{world, configuration};
    PoseWatch statics;  // the objects of static volumes, to notice the first move

    std::vector<std::unique_ptr<PhysicsVolume>> volumes;  // creation order
    std::vector<std::unique_ptr<PhysicsBody>> bodies;     // creation order: parents before children
    uint64_t nextSerial = 1;
    bool placementDirty = false;
    bool staticsDirty = false;  // the set of static volumes changed
    bool anyDead = false;  // volumes or bodies wait to be freed
    bool delivering = false;

    using Pair = std::pair<PhysicsVolume*, PhysicsVolume*>;
    std::vector<Pair> touching;  // sorted by serials
    std::vector<Pair> found;
    std::vector<btCollisionObject*> triggersInLevel;  // triggers paired with the merged level this step
    std::vector<Pair> enters, exits;

    // ---------------------------------------------------------------- placement

    PhysicsVolume* Find(const Collider& c) const { return c.volume_; }

    PhysicsBody* NearestBody(const GameObject& object) const {
        for (const GameObject* o = &object; o; o = o->Parent())
            if (Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->body_ && !rb->body_->dead) return rb->body_;
        return nullptr;
    }

    btTransform VolumePose(const PhysicsVolume& v) const {
        const Transform& t = v.object->transform;
        glm::quat rotation = t.Rotation();
        glm::vec3 center = v.collider ? v.collider->Center() : v.character->center;
        glm::vec3 position = t.Position() + rotation * (center * WorldScale(*v.object));
        return btTransform(Bt(rotation), Bt(position));
    }
    static btTransform ObjectPose(const GameObject& o) {
        return btTransform(Bt(o.transform.Rotation()), Bt(o.transform.Position()));
    }

    void AddOwn(PhysicsVolume& v) {
        btCollisionObject& o = *v.own;
        int flags = v.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
        flags |= v.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        o.setCollisionFlags(flags);
        o.setActivationState(v.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        o.setWorldTransform(VolumePose(v));
        bool detect = !v.owner || v.owner->rigidbody->DetectCollisions();
        WorldOf(v).addCollisionObject(&o, detect ? LayerBit(*v.object) : 0, detect ? -1 : 0);
    }

    void RemoveOwn(PhysicsVolume& v) {
        if (v.own && v.own->getBroadphaseHandle()) WorldOf(v).removeCollisionObject(v.own.get());
    }

    // Level members' own volumes live in the level's box world, for the character's sweeps.
    btCollisionWorld& WorldOf(const PhysicsVolume& v) { return v.inLevel ? level.Boxes() : world; }

    // Gives the volume its own collision object, out of any compound.
    void MakeOwn(PhysicsVolume& v) {
        if (!v.own) {
            v.own = std::make_unique<btCollisionObject>();
            v.own->setCollisionShape(v.shape.get());
            v.own->setUserIndex(kVolumeTag);
            v.own->setUserPointer(&v);
        }
    }

    // Fields are read when the volume is first placed, so values set right
    // after adding the component count.
    void MakeShape(PhysicsVolume& v) {
        if (v.shape) return;
        if (v.character) {
            v.shape = MakeCapsuleShape(v.character->radius, v.character->height);
        } else {
            v.trigger = v.collider->isTrigger;
            v.shape = v.collider->MakeShape(WorldScale(*v.object));
        }
    }

    void Place(PhysicsVolume& v) {
        if (!v.shape && v.collider && !v.collider->Usable()) {
            Kill(v);  // stays out until it is switched on again
            v.collider->volume_ = nullptr;
            return;
        }
        MakeShape(v);
        PhysicsBody* owner = nullptr;
        if (v.collider && !dynamic_cast<MeshCollider*>(v.collider)) owner = NearestBody(*v.object);
        bool inCompound = owner && !v.trigger;
        bool inLevel = !owner && !v.trigger && !v.moving && v.collider && v.collider->SurfaceIsExact();
        bool placedInCompound = v.childIndex >= 0;
        if (owner == v.owner && inCompound == placedInCompound && inLevel == v.inLevel &&
            (inCompound || (v.own && v.own->getBroadphaseHandle())))
            return;
        Unplace(v);
        v.owner = owner;
        staticsDirty = true;
        if (inCompound) {
            owner->members.push_back(&v);
            v.childIndex = 0;  // real index given when the compound is rebuilt
            RebuildBody(*owner);
            return;
        }
        if (inLevel) {
            level.Add(v, WorldSurface(v), LayerBit(*v.object));
            v.inLevel = true;
        }
        v.moving = v.moving || owner || v.character;
        MakeOwn(v);
        AddOwn(v);
    }

    // The volume's surface where it stands in the world.
    TriangleMesh WorldSurface(const PhysicsVolume& v) const {
        TriangleMesh mesh = v.collider->Surface();
        glm::vec3 scale = WorldScale(*v.object);
        glm::quat rotation = v.object->transform.Rotation();
        glm::vec3 position = Glm(VolumePose(v).getOrigin());
        for (glm::vec3& p : mesh.vertices) p = position + rotation * (p * scale);
        if (scale.x * scale.y * scale.z < 0.0f)  // mirrored: keep the triangles facing out
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
        return mesh;
    }

    bool IsStatic(const PhysicsVolume& v) const {
        return !v.dead && !v.moving && v.own && v.own->getBroadphaseHandle();  // in either world
    }

    void WatchStatics() {
        std::vector<const GameObject*> objects;
        for (auto& v : volumes)
            if (IsStatic(*v)) objects.push_back(v->object);
        statics.Watch(objects);
        staticsDirty = false;
    }

    void Unplace(PhysicsVolume& v) {
        RemoveOwn(v);
        if (v.inLevel) {
            level.Remove(v);
            v.inLevel = false;
            staticsDirty = true;
        }
        if (v.childIndex >= 0 && v.owner) {
            std::erase(v.owner->members, &v);
            v.childIndex = -1;
            if (!v.owner->dead) RebuildBody(*v.owner);
        }
    }

    void RebuildBody(PhysicsBody& b) {
        if (b.inWorld) world.removeRigidBody(b.body.get());
        b.inWorld = false;
        while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
        btTransform bodyPose = ObjectPose(b.rigidbody->gameObject());
        btTransform inverse = bodyPose.inverse();
        b.layers = 0;
        for (size_t i = 0; i < b.members.size(); ++i) {
            PhysicsVolume& m = *b.members[i];
            m.childIndex = int(i);
            b.compound->addChildShape(inverse * VolumePose(m), m.shape.get());
            b.layers |= LayerBit(*m.object);
        }
        ConfigureBody(b, bodyPose);
    }

    void ConfigureBody(PhysicsBody& b, const btTransform& pose) {
        if (b.inWorld) world.removeRigidBody(b.body.get());
        Rigidbody& rb = *b.rigidbody;
        btRigidBody& body = *b.body;
        bool kinematic = rb.IsKinematic();
        float mass = rb.mass > 0.0f ? rb.mass : 1.0f;
        btVector3 inertia(0, 0, 0);
        if (!kinematic) {
            if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
            else inertia = btVector3(1, 1, 1) * (0.1f * mass);
        }
        body.setMassProps(kinematic ? 0.0f : mass, inertia);
        body.setCollisionFlags(kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.updateInertiaTensor();
        body.setFlags(rb.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
        bool detect = rb.DetectCollisions();
        world.addRigidBody(&body, detect ? b.layers : 0, detect ? -1 : 0);
        body.setGravity(rb.useGravity && !kinematic ? world.getGravity() : btVector3(0, 0, 0));
        b.inWorld = true;
        // The body's trigger volumes carry its collision switch too.
        for (auto& v : volumes)
            if (!v->dead && v->owner == &b && v->trigger && v->own) {
                RemoveOwn(*v);
                AddOwn(*v);
            }
    }

    void PlaceAll() {
        if (placementDirty) {
            placementDirty = false;
            for (auto& v : volumes)
                if (!v->dead) Place(*v);
        }
        level.Update();
        if (staticsDirty) WatchStatics();
    }

    void ForgetContacts(PhysicsVolume& v) {
        std::erase_if(touching, [&](const Pair& p) { return p.first == &v || p.second == &v; });
    }

    void Kill(PhysicsVolume& v) {
        Unplace(v);
        v.dead = true;
        anyDead = true;
        staticsDirty = true;
        ForgetContacts(v);
    }

    void FreeDead() {
        if (delivering || !anyDead) return;
        anyDead = false;
        std::erase_if(volumes, [](const auto& v) { return v->dead; });
        std::erase_if(bodies, [](const auto& b) { return b->dead; });
    }

    // ---------------------------------------------------------------- the step

    void FollowObjects() {
        for (auto& b : bodies)
            if (!b->dead && b->rigidbody->IsKinematic()) {
                btTransform pose = ObjectPose(b->rigidbody->gameObject());
                b->body->setWorldTransform(pose);
            }
        if (statics.AnyMoved()) StartMoving();
        for (auto& v : volumes)
            if (!v->dead && v->moving && v->own && !v->character) v->own->setWorldTransform(VolumePose(*v));
    }

    // Static volumes whose object moved follow it every step from now on.
    void StartMoving() {
        for (auto& v : volumes) {
            if (!IsStatic(*v) || !statics.Moved(*v->object)) continue;
            Unplace(*v);
            v->moving = true;
            MakeOwn(*v);
            AddOwn(*v);
        }
        level.Update();
        WatchStatics();
    }

    void ApplyForces() {
        for (auto& b : bodies) {
            if (b->dead) continue;
            Rigidbody& rb = *b->rigidbody;
            if (!rb.IsKinematic()) {
                btRigidBody& body = *b->body;
                body.applyCentralForce(Bt(rb.pendingForce_));
                body.applyCentralImpulse(Bt(rb.pendingImpulse_));
                body.setLinearVelocity(body.getLinearVelocity() + Bt(rb.pendingVelocityChange_));
            }
            rb.pendingForce_ = rb.pendingImpulse_ = rb.pendingVelocityChange_ = glm::vec3(0.0f);
        }
    }

    void WriteBack() {
        for (auto& b : bodies) {
            if (b->dead || b->rigidbody->IsKinematic()) continue;
            const btTransform& pose = b->body->getWorldTransform();
            Transform& t = b->rigidbody->transform();
            t.SetPosition(Glm(pose.getOrigin()));
            t.SetRotation(glm::normalize(Glm(pose.getRotation())));
        }
    }

    void FindTouching() {
        found.clear();
        TouchCallback callback;
        callback.out = &found;
        btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
        triggersInLevel.clear();
        for (int i = 0; i < pairs.size(); ++i) {
            auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
            auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
            if (!IsTriggerObject(a) && !IsTriggerObject(b)) continue;
            // A trigger over the merged level meets the level's own volumes in
            // their world, whose broadphase picks the few near it: against the
            // merged mesh every triangle in its reach would be tested.
            if (LevelChunk::Of(a) || LevelChunk::Of(b))
                triggersInLevel.push_back(LevelChunk::Of(a) ? b : a);
            else
                world.contactPairTest(a, b, callback);
        }
        std::sort(triggersInLevel.begin(), triggersInLevel.end());
        triggersInLevel.erase(std::unique(triggersInLevel.begin(), triggersInLevel.end()), triggersInLevel.end());
        for (btCollisionObject* trigger : triggersInLevel) level.Boxes().contactTest(trigger, callback);
        std::sort(found.begin(), found.end(), [](const Pair& x, const Pair& y) {
            return x.first->serial != y.first->serial ? x.first->serial < y.first->serial
                                                      : x.second->serial < y.second->serial;
        });
    }

    void CompareContacts() {
        enters.clear();
        exits.clear();
        auto less = [](const Pair& x, const Pair& y) {
            return x.first->serial != y.first->serial ? x.first->serial < y.first->serial
                                                      : x.second->serial < y.second->serial;
        };
        std::set_difference(found.begin(), found.end(), touching.begin(), touching.end(), std::back_inserter(enters),
                            less);
        std::set_difference(touching.begin(), touching.end(), found.begin(), found.end(), std::back_inserter(exits),
                            less);
        touching.swap(found);
    }

    // OnTriggerEnter/Exit to every component of `v`'s object and of its body's object.
    static void Notify(PhysicsVolume& v, GameObject& other, bool enter) {
        GameObject* targets[2] = {v.object, v.owner ? &v.owner->rigidbody->gameObject() : nullptr};
        if (targets[1] == targets[0]) targets[1] = nullptr;
        for (GameObject* target : targets) {
            if (!target) continue;
            for (size_t i = 0; i < target->Components().size() && !v.dead; ++i) {
                Component& c = *target->Components()[i];
                if (!c.IsActiveAndEnabled()) continue;
                if (enter) c.OnTriggerEnter(other);
                else c.OnTriggerExit(other);
            }
        }
    }

    void Deliver(const std::vector<Pair>& events, bool enter) {
        Trace& trace = engine.GetTrace();
        for (const Pair& p : events) {
            if (p.first->dead || p.second->dead) continue;
            if (trace.PhysicsDetail())
                trace.Emit(enter ? "trigger_enter" : "trigger_exit",
                           {{"a", p.first->object->Name()}, {"b", p.second->object->Name()}});
            GameObject& a = *p.first->object;
            GameObject& b = *p.second->object;
            Notify(*p.first, b, enter);
            if (!p.first->dead && !p.second->dead) Notify(*p.second, a, enter);
        }
    }

    void Step(float dt) {
        PlaceAll();
        FollowObjects();
        if (dt > 0.0f) {
            ApplyForces();
            world.stepSimulation(dt, 0);
            WriteBack();
        }
        FindTouching();
        CompareContacts();
        delivering = true;
        Deliver(enters, true);
        Deliver(exits, false);
        delivering = false;
        FreeDead();
    }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnPhysics(Engine&, float dt) { impl_->Step(dt); }

void PhysicsWorld::Prepare() const {
    impl_->PlaceAll();
    impl_->FreeDead();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                uint32_t layerMask) const {
    Prepare();
    std::optional<RaycastHit> hit;
    float length = glm::length(direction);
    if (length > 0.0f && maxDistance > 0.0f) {
        glm::vec3 dir = direction / length;
        float reach = std::min(maxDistance, kUnlimitedRay);
        btVector3 from = Bt(origin), to = Bt(origin + dir * reach);
        RayCallback callback(from, to, layerMask);
        impl_->world.rayTest(from, to, callback);
        if (callback.hasHit()) {
            const btCollisionObject* o = callback.m_collisionObject;
            GameObject* object = nullptr;
            if (PhysicsBody* body = BodyOfObject(o)) object = &body->rigidbody->gameObject();
            else if (PhysicsVolume* v = callback.hitVolume ? callback.hitVolume : VolumeOf(o))
                object = v->owner ? &v->owner->rigidbody->gameObject() : v->object;
            if (object) hit = RaycastHit{object, Glm(callback.m_hitPointWorld), callback.m_closestHitFraction * reach};
        }
    }
    Trace& trace = impl_->engine.GetTrace();
    if (trace.PhysicsDetail())
        trace.Emit("raycast", {{"origin", {origin.x, origin.y, origin.z}},
                               {"direction", {direction.x, direction.y, direction.z}},
                               {"hit", hit ? nlohmann::json(hit->object->Name()) : nlohmann::json()},
                               {"distance", hit ? nlohmann::json(hit->distance) : nlohmann::json()}});
    return hit;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(Collider& collider) {
    if (collider.volume_) return;
    auto v = std::make_unique<PhysicsVolume>();
    v->collider = &collider;
    v->object = &collider.gameObject();
    v->serial = impl_->nextSerial++;
    collider.volume_ = v.get();
    impl_->volumes.push_back(std::move(v));
    impl_->placementDirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    if (!collider.volume_) return;
    impl_->Kill(*collider.volume_);
    collider.volume_ = nullptr;
    impl_->FreeDead();
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
    if (rigidbody.body_) return;
    auto b = std::make_unique<PhysicsBody>();
    b->rigidbody = &rigidbody;
    b->compound = std::make_unique<btCompoundShape>();
    b->body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, b->compound.get()));
    b->body->setUserIndex(kBodyTag);
    b->body->setUserPointer(b.get());
    rigidbody.body_ = b.get();
    impl_->ConfigureBody(*b, Impl::ObjectPose(rigidbody.gameObject()));
    impl_->bodies.push_back(std::move(b));
    impl_->placementDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
    PhysicsBody* b = rigidbody.body_;
    if (!b) return;
    b->dead = true;
    impl_->anyDead = true;
    if (b->inWorld) impl_->world.removeRigidBody(b->body.get());
    b->inWorld = false;
    // Its members become static (or join a body above) at the next placement.
    for (auto& v : impl_->volumes)
        if (v->owner == b && !v->dead) {
            impl_->Unplace(*v);
            v->owner = nullptr;
            v->childIndex = -1;
        }
    b->members.clear();
    rigidbody.body_ = nullptr;
    impl_->placementDirty = true;
    impl_->FreeDead();
}

void PhysicsWorld::BodyModeChanged(Rigidbody& rigidbody) {
    if (PhysicsBody* b = rigidbody.body_) impl_->ConfigureBody(*b, Impl::ObjectPose(rigidbody.gameObject()));
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) const {
    Prepare();
    PhysicsVolume* v = collider.volume_;
    return v && v->owner ? v->owner->rigidbody : nullptr;
}

glm::vec3 PhysicsWorld::VelocityOf(const Rigidbody& rigidbody) const {
    return rigidbody.body_ ? Glm(rigidbody.body_->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::Add(CharacterController& character) {
    if (character.volume_) return;
    auto v = std::make_unique<PhysicsVolume>();
    v->character = &character;
    v->object = &character.gameObject();
    v->serial = impl_->nextSerial++;
    v->moving = true;
    character.volume_ = v.get();
    impl_->volumes.push_back(std::move(v));
    impl_->placementDirty = true;
}

void PhysicsWorld::Remove(CharacterController& character) {
    if (!character.volume_) return;
    impl_->Kill(*character.volume_);
    character.volume_ = nullptr;
    impl_->FreeDead();
}

btCollisionObject* PhysicsWorld::CharacterObject(const CharacterController& character) const {
    return character.volume_ ? character.volume_->own.get() : nullptr;
}

btDiscreteDynamicsWorld& PhysicsWorld::BulletWorld() const { return impl_->world; }

btCollisionWorld& PhysicsWorld::LevelBoxes() const { return impl_->level.Boxes(); }

}  // namespace engine
