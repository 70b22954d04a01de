#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/VolumeId.h"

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
    void FindTouching(btCollisionWorld& world, btOverlappingPairCache& pairs);
    void Compare(const VolumeTable& volumes);
    void Deliver(const std::vector<Contact>& contacts, bool begin, const VolumeTable& volumes, Trace& trace) const;
    static void Notify(VolumeId id, GameObject& other, bool begin, const VolumeTable& volumes);
    // Room for more contact points at once than a level has, so that a step allocates nothing.
    static constexpr size_t kReservedContacts = 256;

    std::vector<Contact> touching_;  // by serials; swapped with found_ each step, so both keep their room
    std::vector<Contact> found_;
    std::vector<Contact> begins_, ends_;
};

}  // namespace engine
