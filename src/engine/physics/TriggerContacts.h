#pragma once
#include <LinearMath/btTransform.h>
#include <cstdint>
#include <vector>

#include "engine/physics/VolumeId.h"

class btCollisionObject;
class btCollisionWorld;
class btOverlappingPairCache;

namespace engine {

class GameObject;
class Trace;
class VolumeTable;

// The contacts of trigger volumes with other volumes. After each step Gather
// finds the pairs touching and compares them with the last step's; Deliver
// then tells the begun contacts, then the ended ones, each list in order of
// the volumes' creation. Contacts hold volume ids, looked up again before
// every call: a handler that removes or deactivates objects (the other side,
// its own) ends what it touched quietly and frees nothing still being told.
// Where the shapes alone do not settle a contact, two volumes' own objects
// that kept their poses since the last step touch as they did then: a
// volume's shape is fixed for its life, and Bullet's exact test depends on
// nothing else.
class TriggerContacts {
public:
    TriggerContacts();
    void Gather(btCollisionWorld& world, btOverlappingPairCache& pairs, const VolumeTable& volumes);
    void Deliver(const VolumeTable& volumes, Trace& trace) const;

    // One pair in contact, the older volume first.
    struct Contact {
        uint64_t firstSerial = 0, secondSerial = 0;
        VolumeId first, second;
    };

private:
    // Bullet's answer at the last step for two volumes' own objects: whether
    // they touched, where they stood, and in which order they were tested.
    struct Answer {
        uint64_t firstSerial = 0, secondSerial = 0;
        btTransform firstPose, secondPose;
        bool testedFirstAsA = true;
        bool touching = false;
    };

    void FindTouching(btCollisionWorld& world, btOverlappingPairCache& pairs);
    void AskVolumes(btCollisionWorld& world, btCollisionObject& a, btCollisionObject& b);
    void Compare(const VolumeTable& volumes);
    void Deliver(const std::vector<Contact>& contacts, bool begin, const VolumeTable& volumes, Trace& trace) const;
    static void Notify(VolumeId id, GameObject& other, bool begin, const VolumeTable& volumes);
    // Room for more contact points at once than a level has, so that a step allocates nothing.
    static constexpr size_t kReservedContacts = 256;

    std::vector<Contact> touching_;  // by serials; swapped with found_ each step, so both keep their room
    std::vector<Contact> found_;
    std::vector<Contact> begins_, ends_;
    std::vector<Answer> answers_;  // the last step's, by serials; swapped with nextAnswers_ like touching_
    std::vector<Answer> nextAnswers_;
};

}  // namespace engine
