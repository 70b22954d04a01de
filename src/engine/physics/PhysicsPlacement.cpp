// Where volumes and bodies take part: the merged level, compounds, objects of their own.
#include <algorithm>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// The body of the first Rigidbody on the object or the nearest ancestor whose
// first one takes part. The few bodies are looked through, not every component
// of the chain (each lookup of a component type is a dynamic cast).
PhysicsBody* PhysicsWorld::Impl::NearestBody(const GameObject& object) const {
    for (const GameObject* o = &object; o; o = o->Parent())
        for (const auto& b : bodies)
            if (!b->dead && &b->rigidbody->gameObject() == o && o->GetComponent<Rigidbody>() == b->rigidbody)
                return b.get();
    return nullptr;
}

PhysicsWorld::Impl::VolumeFrame PhysicsWorld::Impl::FrameOf(const PhysicsVolume& v) const {
    const Transform& t = v.object->transform;
    glm::quat rotation = t.Rotation();
    glm::vec3 scale = WorldScale(*v.object);
    glm::vec3 center = v.collider ? v.collider->Center() : v.character->center;
    return {rotation, scale, t.Position() + rotation * (center * scale)};
}

btTransform PhysicsWorld::Impl::PoseOf(const VolumeFrame& frame) {
    return btTransform(Bt(frame.rotation), Bt(frame.position));
}

btTransform PhysicsWorld::Impl::ObjectPose(const GameObject& o) {
    return btTransform(Bt(o.transform.Rotation()), Bt(o.transform.Position()));
}

// Adds the volume's own object, standing at `pose` (its VolumePose).
void PhysicsWorld::Impl::AddOwn(PhysicsVolume& v, const btTransform& pose) {
    btCollisionObject& o = *v.own;
    int flags = v.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    flags |= v.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);
    o.setActivationState(v.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    o.setWorldTransform(pose);
    v.posedFrom.known = false;
    bool detect = !v.owner || v.owner->rigidbody->DetectCollisions();
    WorldOf(v).addCollisionObject(&o, detect ? LayerBit(*v.object) : 0, detect ? -1 : 0);
}

void PhysicsWorld::Impl::RemoveOwn(PhysicsVolume& v) {
    if (v.own && v.own->getBroadphaseHandle()) WorldOf(v).removeCollisionObject(v.own.get());
}

// Level members' own volumes live in the level's box world, for the character's sweeps.
btCollisionWorld& PhysicsWorld::Impl::WorldOf(const PhysicsVolume& v) { return v.inLevel ? level.Boxes() : world; }

// Gives the volume its own collision object, out of any compound: the slot's
// spare one made anew if it has one, so that volumes leaving and joining take
// nothing from Bullet's heap.
void PhysicsWorld::Impl::MakeOwn(PhysicsVolume& v) {
    if (!v.own) {
        v.own = std::move(v.spareOwn);
        MakeAnew(v.own);
        v.own->setCollisionShape(v.shape.get());
        v.own->setUserIndex(kVolumeTag);
        v.own->setUserPointer(&v);
    }
}

// Fields are read when the volume is first placed, so values set right
// after adding the component count.
void PhysicsWorld::Impl::MakeShape(PhysicsVolume& v) {
    if (v.shape) return;
    if (v.character) {
        v.shape = MakeCapsuleShape(v.character->radius, v.character->height);
    } else {
        v.trigger = v.collider->isTrigger;
        v.shape = v.collider->MakeShape(WorldScale(*v.object));
    }
}

// An object walked by one of its components or an ancestor's (an agent) will
// soon move: its static volumes stay out of the merged level, which they would
// leave again at once, building their cell twice.
bool PhysicsWorld::Impl::MovedByComponent(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (c->MovesItsObject()) return true;
    return false;
}

void PhysicsWorld::Impl::Place(PhysicsVolume& v) {
    if (!v.shape && v.collider && !v.collider->Usable()) {
        Kill(v);  // stays out until it is switched on again
        v.collider->volume_ = VolumeId{};
        return;
    }
    MakeShape(v);
    PhysicsBody* owner = nullptr;
    if (v.collider && v.collider->RidesWithBody()) owner = NearestBody(*v.object);
    bool inCompound = owner && !v.trigger;
    bool inLevel = !owner && !v.trigger && !v.moving && v.collider && v.collider->SurfaceIsExact() &&
                   !MovedByComponent(*v.object);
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
    VolumeFrame frame = FrameOf(v);  // for its surface in the level and its own object
    if (inLevel) {
        level.Add(v, WorldSurface(v, frame), LayerBit(*v.object));
        v.inLevel = true;
    }
    v.moving = v.moving || owner || v.character;
    MakeOwn(v);
    AddOwn(v, PoseOf(frame));
}

// The volume's surface where it stands in the world (at `frame`), in `surface`.
const TriangleMesh& PhysicsWorld::Impl::WorldSurface(const PhysicsVolume& v, const VolumeFrame& frame) {
    v.collider->WriteSurface(surface);
    const glm::vec3& scale = frame.scale;
    for (glm::vec3& p : surface.vertices) p = frame.position + frame.rotation * (p * scale);
    if (scale.x * scale.y * scale.z < 0.0f)  // mirrored: keep the triangles facing out
        for (size_t i = 0; i + 2 < surface.indices.size(); i += 3)
            std::swap(surface.indices[i + 1], surface.indices[i + 2]);
    return surface;
}

bool PhysicsWorld::Impl::IsStatic(const PhysicsVolume& v) const {
    return !v.dead && !v.moving && v.own && v.own->getBroadphaseHandle();  // in either world
}

void PhysicsWorld::Impl::ListVolumes() {
    // Room for every volume the table has a slot for: the lists grow during play
    // (volumes joining, statics starting to move) without growing themselves.
    staticObjects.reserve(volumes.Slots());
    followers.reserve(volumes.Slots());
    staticObjects.clear();
    followers.clear();
    for (PhysicsVolume* v : volumes.InOrder()) {
        if (IsStatic(*v)) staticObjects.push_back(v->object);
        if (!v->dead && v->moving && v->own && !v->character) followers.push_back(v);
    }
    statics.Watch(staticObjects, engine.Reparentings());
    staticsDirty = false;
}

void PhysicsWorld::Impl::Unplace(PhysicsVolume& v) {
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

void PhysicsWorld::Impl::RebuildBody(PhysicsBody& b) {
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

void PhysicsWorld::Impl::ConfigureBody(PhysicsBody& b, const btTransform& pose) {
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
    for (PhysicsVolume* v : volumes.InOrder())
        if (!v->dead && v->owner == &b && v->trigger && v->own) {
            RemoveOwn(*v);
            AddOwn(*v, VolumePose(*v));
        }
}

// Whether Place may change where the volume takes part, other than through a
// re-parenting: it was never placed, or was taken out when its body left; a body
// joined on its object or above it; or, a member of the level, a component that
// walks its object joined the chain (components are never taken off an object).
bool PhysicsWorld::Impl::Unsettled(const PhysicsVolume& v) const {
    bool placed = v.childIndex >= 0 || (v.own && v.own->getBroadphaseHandle());
    if (!v.shape || !placed) return true;
    if (!joinedObjects.empty())
        for (const GameObject* o = v.object; o; o = o->Parent())
            if (std::ranges::find(joinedObjects, o) != joinedObjects.end()) return true;
    return v.inLevel && MovedByComponent(*v.object);
}

// The objects of the live bodies that joined, in `joinedObjects`: Unsettled's question for every volume.
void PhysicsWorld::Impl::ListJoined() {
    joinedObjects.reserve(bodies.capacity());
    joinedObjects.clear();
    for (const auto& b : bodies)
        if (b->joined && !b->dead) joinedObjects.push_back(&b->rigidbody->gameObject());
}

// Places the volumes Place may change, in creation order; after a re-parenting,
// which may give any volume another body or take it out of the level, all of them.
void PhysicsWorld::Impl::PlaceAll() {
    if (placementDirty) {
        placementDirty = false;
        bool all = engine.Reparentings() != reparentingsPlaced;
        reparentingsPlaced = engine.Reparentings();
        ListJoined();
        for (PhysicsVolume* v : volumes.InOrder())
            if (!v->dead && (all || Unsettled(*v))) Place(*v);
        for (auto& b : bodies) b->joined = false;
    }
    level.Update();
    if (staticsDirty) ListVolumes();
}

// Static volumes whose object moved follow it every step from now on.
void PhysicsWorld::Impl::StartMoving() {
    for (PhysicsVolume* v : volumes.InOrder()) {
        if (!IsStatic(*v) || !statics.Moved(*v->object)) continue;
        Unplace(*v);
        v->moving = true;
        MakeOwn(*v);
        AddOwn(*v, VolumePose(*v));
    }
    level.Update();
    ListVolumes();
}

void PhysicsWorld::Impl::Kill(PhysicsVolume& v) {
    Unplace(v);
    v.dead = true;
    anyDead = true;
    staticsDirty = true;
}

// Kills the volume and frees it at once, with whatever else waits to be freed.
void PhysicsWorld::Impl::Discard(PhysicsVolume& v) {
    bool othersDead = anyDead;
    Kill(v);
    if (othersDead) {
        FreeDead();
        return;
    }
    anyDead = false;
    volumes.FreeOnly(v);
}

}  // namespace engine
