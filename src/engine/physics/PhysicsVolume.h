#pragma once
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/LevelCell.h"
#include "engine/physics/VolumeId.h"

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
struct PhysicsBody;

// What a volume's pose in the world is computed from: the local pose of its
// object and of each ancestor (nearest first) and its centre. The same values
// again, bit for bit, give the same pose.
struct PoseInputs {
    struct Link {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    std::vector<Link> chain;
    glm::vec3 center{0.0f};
    bool known = false;

    // Whether these are the inputs now; if not, takes them.
    bool SameAsNow(const GameObject& object, const glm::vec3& centerNow);
    // Room for the object's chain as it stands, taken when the volume joins
    // rather than at its first move.
    void ReserveFor(const GameObject& object);
};

// One collider or character capsule taking part in the world.
struct PhysicsVolume {
    Collider* collider = nullptr;               // null for a character capsule
    CharacterController* character = nullptr;  // set for a character capsule
    GameObject* object = nullptr;
    PhysicsBody* owner = nullptr;  // the body it moves with
    VolumeId id;
    uint64_t serial = 0;  // creation order: the order of trigger events
    bool trigger = false;
    bool moving = false;  // follows its object every step (body triggers, moved statics, characters)
    bool dead = false;    // left the world; freed at the next FreeDead
    int childIndex = -1;  // place in the owner's compound (solid body members)
    bool inLevel = false;  // a member of the level mesh; its own object sits in the level's box world
    LevelCell levelCell;   // the level mesh it is a member of, while inLevel
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> own;  // the volume's own object unless it sits in a compound
    std::unique_ptr<btCollisionObject> spareOwn;  // a former volume's own object, out of every world
    PoseInputs posedFrom;  // of the pose its own object was last given while moving

    // Back to a default-made volume (its shape freed), keeping the room of its
    // pose inputs and its own object, spare, for the slot's next volume.
    void Reset() {
        std::vector<PoseInputs::Link> chain = std::move(posedFrom.chain);
        chain.clear();
        std::unique_ptr<btCollisionObject> spare = own ? std::move(own) : std::move(spareOwn);
        *this = PhysicsVolume{};
        posedFrom.chain = std::move(chain);
        spareOwn = std::move(spare);
    }
};

// One Rigidbody: a compound of its solid members.
struct PhysicsBody {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;  // with `body`, kept once freed and made anew for the next
    std::unique_ptr<btRigidBody> body;
    std::vector<PhysicsVolume*> members;  // solid members, by compound child index
    int layers = 0;
    bool inWorld = false;
    bool dead = false;
    bool joined = false;  // since the last placement: volumes below its object may move with it now
};

// What a Bullet object of the world stands for, in its user index.
enum : int { kVolumeTag = 1, kBodyTag = 2 };

inline bool IsTriggerObject(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}
inline PhysicsVolume* VolumeOf(const btCollisionObject* o) {
    return o->getUserIndex() == kVolumeTag ? static_cast<PhysicsVolume*>(o->getUserPointer()) : nullptr;
}
inline PhysicsBody* BodyOfObject(const btCollisionObject* o) {
    return o->getUserIndex() == kBodyTag ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
}

inline int LayerBit(const GameObject& object) { return int(1u << (unsigned(object.Layer()) & 31u)); }

inline glm::vec3 WorldScale(const GameObject& object) {
    glm::vec3 scale = object.transform.localScale;
    for (const GameObject* p = object.Parent(); p; p = p->Parent()) scale *= p->transform.localScale;
    return scale;
}

}  // namespace engine
