/*
 * Runs the physics step and keeps the register of colliders, rigidbodies and characters behind it.
 * Registering a component makes a volume or body record and marks placement dirty; the Bullet side
 * is settled by PlaceAll, at the next step or query. A step then carries object poses into Bullet,
 * spends the queued forces, advances the world, writes dynamic poses back and delivers trigger
 * contacts. Removal marks records dead, and FreeDead later clears them out, keeping the Bullet
 * objects of bodies for reuse.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Set before main, so that no block of Bullet comes from another heap.
[[maybe_unused]] const bool kBulletAllocatorInstalled = BulletAllocator::Install();

// The dispatcher and the world are handed the addresses of members initialized before them, so
// configuration, dispatcher, broadphase and solver must stay declared ahead of world in Impl.
PhysicsWorld::Impl::Impl(Engine& e)
    : engine(e), dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes the bounds of active objects alone in a step, which spares the cost of
    // those at rest.
    world.setForceUpdateAllAabbs(false);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // The broadphase's stack for rays and sweeps is made with the world, so
    // that the first ray of play (perhaps in a timed frame) takes nothing.
    broadphase.m_rayTestStacks[0].reserve(btDbvt::DOUBLE_STACKSIZE);
}

// Bodies and volumes are declared after the world and so are destroyed before it. Whatever is
// still in the world has to be taken out here, or the world would be left with pointers to freed
// objects.
PhysicsWorld::Impl::~Impl() {
    for (PhysicsVolume* v : volumes.InOrder())
        if (!v->dead) RemoveOwn(*v);
    for (auto& b : bodies)
        if (b->inWorld) world.removeRigidBody(b->body.get());
}

// ---------------------------------------------------------------- the step

namespace {

size_t ChainLength(const GameObject& object) {
    size_t length = 0;
    for (const GameObject* o = &object; o; o = o->Parent()) ++length;
    return length;
}

}  // namespace

// Compares and records in one pass, so asking twice in a row gives true the second time. The first
// call gives false because nothing is known yet. The comparison is by bits: a zero that changes
// sign counts as a move, while a NaN with the same bits does not.
bool PoseInputs::SameAsNow(const GameObject& object, const glm::vec3& centerNow) {
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    bool unchanged = known && same(center, centerNow);
    size_t depth = 0;
    for (const GameObject* o = &object; o; o = o->Parent(), ++depth) {
        const Transform& t = o->transform;
        if (depth == chain.size()) {
            unchanged = false;
            // Depth links are stored and ChainLength counts this object and those above it: an
            // object with two ancestors, met first at depth 0, reserves 0 + 3.
            if (chain.size() == chain.capacity()) chain.reserve(depth + ChainLength(*o));  // room for all at once
            chain.push_back({t.localPosition, t.localRotation, t.localScale});
            continue;
        }
        Link& link = chain[depth];
        unchanged = unchanged && same(link.position, t.localPosition) && same(link.rotation, t.localRotation) &&
                    same(link.scale, t.localScale);
        link = {t.localPosition, t.localRotation, t.localScale};
    }
    // Catches a chain that became shorter: with three links stored and the object now a root,
    // depth ends at 1, so the answer is false and the two stale links are dropped.
    unchanged = unchanged && depth == chain.size();
    chain.resize(depth);
    center = centerNow;
    known = true;
    return unchanged;
}

// Makes room without recording a pose, so the first SameAsNow still reports a change but need not
// allocate unless the chain has grown.
void PoseInputs::ReserveFor(const GameObject& object) { chain.reserve(ChainLength(object)); }

void PhysicsWorld::Impl::FreeDead() {
    if (!anyDead) return;
    anyDead = false;
    volumes.FreeDead();
    for (auto& b : bodies)
        if (b->dead) {
            // Carries over just what can be reused. Assigning it back resets the other fields,
            // such as dead and the rigidbody pointer, to their defaults.
            PhysicsBody spare;
            spare.members = std::move(b->members);
            spare.members.clear();
            spare.compound = std::move(b->compound);
            spare.body = std::move(b->body);
            *b = std::move(spare);
            spareBodies.push_back(std::move(b));
        }
    // The moves above left null entries; erasing them keeps the order of the rest, which must stay
    // parents before children.
    std::erase(bodies, nullptr);
}

// A body as default-made, from the spare ones. When none is left, the lists get
// room for twice the bodies (at least kLeastBodies) and spare bodies are made up
// to that, with room for a few members each: mostly at load, so that bodies made
// anew while those they replace wait to be freed take nothing from the heap.
std::unique_ptr<PhysicsBody> PhysicsWorld::Impl::NewBody() {
    if (spareBodies.empty()) {
        // With no bodies this is max(16, 2) = 16, so 16 spares are made. With 20 bodies and no
        // spares it is 42, so 22 are made.
        size_t room = std::max(kLeastBodies, 2 * (bodies.size() + 1));
        bodies.reserve(room);
        spareBodies.reserve(room);
        while (bodies.size() + spareBodies.size() < room)
            spareBodies.emplace_back(std::make_unique<PhysicsBody>())->members.reserve(kMembersRoom);
    }
    std::unique_ptr<PhysicsBody> b = std::move(spareBodies.back());
    spareBodies.pop_back();
    return b;
}

void PhysicsWorld::Impl::FollowObjects() {
    for (auto& b : bodies)
        if (!b->dead && b->rigidbody->IsKinematic()) {
            btTransform pose = ObjectPose(b->rigidbody->gameObject());
            b->body->setWorldTransform(pose);
        }
    if (statics.AnyMoved(engine.Reparentings())) StartMoving();
    // A volume whose object and ancestors kept their local poses keeps its pose.
    for (PhysicsVolume* v : followers)
        if (!v->posedFrom.SameAsNow(*v->object, v->collider->Center())) v->own->setWorldTransform(VolumePose(*v));
}

// For a mass of 2, a force of 10 over 0.02 s adds 0.1 to the speed, an impulse of 10 adds 5, and a
// velocity change of 10 adds 10 whatever the mass.
void PhysicsWorld::Impl::ApplyForces() {
    for (auto& b : bodies) {
        if (b->dead) continue;
        Rigidbody& rb = *b->rigidbody;
        if (!rb.IsKinematic()) {
            btRigidBody& body = *b->body;
            body.applyCentralForce(Bt(rb.pendingForce_));
            body.applyCentralImpulse(Bt(rb.pendingImpulse_));
            body.setLinearVelocity(body.getLinearVelocity() + Bt(rb.pendingVelocityChange_));
        }
        // Kinematic bodies drop their queue too, so pushes gathered meanwhile do not burst out
        // when the body turns dynamic.
        rb.pendingForce_ = rb.pendingImpulse_ = rb.pendingVelocityChange_ = glm::vec3(0.0f);
    }
}

// Relies on parents standing before children in bodies: a child's world pose is set after its
// parent has moved, so the parent's move cannot carry it off again.
void PhysicsWorld::Impl::WriteBack() {
    for (auto& b : bodies) {
        if (b->dead || b->rigidbody->IsKinematic()) continue;
        const btTransform& pose = b->body->getWorldTransform();
        Transform& t = b->rigidbody->transform();
        t.SetPosition(Glm(pose.getOrigin()));
        t.SetRotation(glm::normalize(Glm(pose.getRotation())));
    }
}

void PhysicsWorld::Impl::Step(float dt) {
    PlaceAll();
    FollowObjects();
    // With no time to advance, queued forces stay pending for a later step, but poses are still
    // followed and contacts still gathered and delivered.
    if (dt > 0.0f) {
        ApplyForces();
        world.Step(dt);
        WriteBack();
    }
    contacts.Gather(world, *broadphase.getOverlappingPairCache(), volumes);
    contacts.Deliver(volumes, engine.GetTrace());
    FreeDead();
}

// ---------------------------------------------------------------- the world

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnPhysics(Engine&, float dt) { impl_->Step(dt); }

void PhysicsWorld::Prepare() const {
    impl_->PlaceAll();
    impl_->FreeDead();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(Collider& collider) {
    if (collider.volume_) return;
    PhysicsVolume& v = impl_->volumes.Add();
    v.collider = &collider;
    v.object = &collider.gameObject();
    v.posedFrom.ReserveFor(*v.object);
    // Colliders and characters draw from the same counter, so serials give one creation order
    // across both.
    v.serial = impl_->nextSerial++;
    collider.volume_ = v.id;
    impl_->placementDirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    PhysicsVolume* v = impl_->volumes.Find(collider.volume_);
    if (!v) return;
    impl_->Discard(*v);
    // Clearing the id lets the same collider be added again, since Add ignores one that still
    // holds an id.
    collider.volume_ = VolumeId{};
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
    if (rigidbody.body_) return;
    std::unique_ptr<PhysicsBody> b = impl_->NewBody();
    b->rigidbody = &rigidbody;
    MakeAnew(b->compound);
    // The compound is made first because the body is given its raw address. The mass of 0 is a
    // placeholder until ConfigureBody runs below.
    MakeAnew(b->body, btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, b->compound.get()));
    b->body->setUserIndex(kBodyTag);
    // The record lives in its own heap block, so this address stays valid when the unique_ptr
    // moves into bodies or the vector grows.
    b->body->setUserPointer(b.get());
    rigidbody.body_ = b.get();
    impl_->ConfigureBody(*b, Impl::ObjectPose(rigidbody.gameObject()));
    b->joined = true;
    impl_->bodies.push_back(std::move(b));
    impl_->placementDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
    PhysicsBody* b = rigidbody.body_;
    if (!b) return;
    b->dead = true;
    impl_->anyDead = true;
    if (b->inWorld) impl_->world.removeRigidBody(b->body.get());
    // Cleared along with the removal so that the destructor does not take the body out a second
    // time.
    b->inWorld = false;
    // Its members become static (or join a body above) at the next placement.
    for (PhysicsVolume* v : impl_->volumes.InOrder())
        if (v->owner == b && !v->dead) {
            impl_->Unplace(*v);
            v->owner = nullptr;
            v->childIndex = -1;
        }
    // The member volumes outlive this body, so the record must not keep pointers to them when it
    // becomes a spare.
    b->members.clear();
    rigidbody.body_ = nullptr;
    impl_->placementDirty = true;
    impl_->FreeDead();
}

void PhysicsWorld::BodyModeChanged(Rigidbody& rigidbody) {
    if (PhysicsBody* b = rigidbody.body_) impl_->ConfigureBody(*b, Impl::ObjectPose(rigidbody.gameObject()));
}

// Placement comes first because a newly added collider, or one whose body was just removed, has no
// owner until then. Null means that no body owns it or that it is not registered.
Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) const {
    Prepare();
    PhysicsVolume* v = impl_->volumes.Find(collider.volume_);
    return v && v->owner ? v->owner->rigidbody : nullptr;
}

glm::vec3 PhysicsWorld::VelocityOf(const Rigidbody& rigidbody) const {
    return rigidbody.body_ ? Glm(rigidbody.body_->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::Add(CharacterController& character) {
    if (character.volume_) return;
    PhysicsVolume& v = impl_->volumes.Add();
    // The collider pointer is left unset, and FollowObjects reads it for each follower, so
    // characters must stay out of that list.
    v.character = &character;
    v.object = &character.gameObject();
    v.posedFrom.ReserveFor(*v.object);
    v.serial = impl_->nextSerial++;
    v.moving = true;
    character.volume_ = v.id;
    impl_->placementDirty = true;
}

void PhysicsWorld::Remove(CharacterController& character) {
    PhysicsVolume* v = impl_->volumes.Find(character.volume_);
    if (!v) return;
    impl_->Discard(*v);
    character.volume_ = VolumeId{};
}

// Null for an unregistered character, and also while its volume has no Bullet object yet. This
// does not place anything itself, so a caller with a new character needs Prepare first.
btCollisionObject* PhysicsWorld::CharacterObject(const CharacterController& character) const {
    PhysicsVolume* v = impl_->volumes.Find(character.volume_);
    return v ? v->own.get() : nullptr;
}

btDiscreteDynamicsWorld& PhysicsWorld::BulletWorld() const { return impl_->world; }

btCollisionWorld& PhysicsWorld::LevelBoxes() const { return impl_->level.Boxes(); }

uint64_t PhysicsWorld::LevelChanges() const { return impl_->level.Changes(); }

}  // namespace engine
