#pragma once
#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

#include "engine/geometry/PrimitiveMesh.h"
#include "engine/physics/CollisionFilters.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/LevelMesh.h"
#include "engine/physics/PhysicsVolume.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PoseWatch.h"
#include "engine/physics/TriggerContacts.h"
#include "engine/physics/VolumeTable.h"

namespace engine {

// `object` made anew as T(args...), in the storage it has if it has one: Bullet
// objects kept from a volume or body that left serve the next without the heap.
template <class T, class... Args>
void MakeAnew(std::unique_ptr<T>& object, Args&&... args) {
    if (!object) {
        object = std::make_unique<T>(std::forward<Args>(args)...);
        return;
    }
    std::destroy_at(object.get());
    std::construct_at(object.get(), std::forward<Args>(args)...);
}

// The Bullet world and what takes part in it. Placement (PhysicsPlacement.cpp)
// puts volumes and bodies where they belong: static volumes into the merged
// level, solid members into their body's compound, the rest as objects of
// their own; the step (PhysicsWorld.cpp) moves them; rays and trigger
// contacts have files of their own.
struct PhysicsWorld::Impl {
    explicit Impl(Engine& e);
    ~Impl();

    Engine& engine;
    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world;
    PairFilter filter;
    LevelMesh level{world, configuration};
    PoseWatch statics;  // the objects of static volumes, to notice the first move
    std::vector<const GameObject*> staticObjects;  // ListVolumes' list, kept for its capacity
    TriangleMesh surface;  // WorldSurface's result, kept for its capacity
    // The moving volumes with objects of their own, not characters: those that
    // follow their objects each step. Listed with the statics, in creation order.
    std::vector<PhysicsVolume*> followers;
    TriggerContacts contacts;

    VolumeTable volumes;
    std::vector<std::unique_ptr<PhysicsBody>> bodies;  // creation order: parents before children
    // Freed or made ahead, with room for their members (and a freed one's Bullet objects).
    std::vector<std::unique_ptr<PhysicsBody>> spareBodies;
    std::vector<const GameObject*> joinedObjects;  // of the bodies joined since the last placement, while placing
    static constexpr size_t kLeastBodies = 16;
    static constexpr size_t kMembersRoom = 8;
    uint64_t nextSerial = 1;
    bool placementDirty = false;
    uint64_t reparentingsPlaced = 0;  // the engine's count of re-parentings at the last placement
    bool staticsDirty = false;  // the set of static or moving volumes changed
    bool anyDead = false;       // volumes or bodies wait to be freed

    // ---- placement
    // Where a volume stands: its object's rotation and scale in the world, and where its centre is.
    struct VolumeFrame {
        glm::quat rotation;
        glm::vec3 scale;
        glm::vec3 position;
    };
    PhysicsBody* NearestBody(const GameObject& object) const;
    VolumeFrame FrameOf(const PhysicsVolume& v) const;
    static btTransform PoseOf(const VolumeFrame& frame);
    btTransform VolumePose(const PhysicsVolume& v) const { return PoseOf(FrameOf(v)); }
    static btTransform ObjectPose(const GameObject& o);
    void AddOwn(PhysicsVolume& v, const btTransform& pose);
    void RemoveOwn(PhysicsVolume& v);
    btCollisionWorld& WorldOf(const PhysicsVolume& v);
    void MakeOwn(PhysicsVolume& v);
    void MakeShape(PhysicsVolume& v);
    static bool MovedByComponent(const GameObject& object);
    void Place(PhysicsVolume& v);
    void ListJoined();
    bool Unsettled(const PhysicsVolume& v) const;
    const TriangleMesh& WorldSurface(const PhysicsVolume& v, const VolumeFrame& frame);
    bool IsStatic(const PhysicsVolume& v) const;
    void ListVolumes();
    void Unplace(PhysicsVolume& v);
    void RebuildBody(PhysicsBody& b);
    void ConfigureBody(PhysicsBody& b, const btTransform& pose);
    void PlaceAll();
    void StartMoving();
    void Kill(PhysicsVolume& v);
    void Discard(PhysicsVolume& v);

    // ---- the step
    void FreeDead();
    std::unique_ptr<PhysicsBody> NewBody();
    void FollowObjects();
    void ApplyForces();
    void WriteBack();
    void Step(float dt);
};

}  // namespace engine
