#include "engine/physics/TriggerContacts.h"

#include <algorithm>

#include "engine/core/Trace.h"
#include "engine/physics/PhysicsVolume.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VolumeTable.h"

namespace engine {

namespace {

using Contact = TriggerContacts::Contact;

bool Earlier(const Contact& x, const Contact& y) {
    return x.firstSerial != y.firstSerial ? x.firstSerial < y.firstSerial : x.secondSerial < y.secondSerial;
}
bool Same(const Contact& x, const Contact& y) {
    return x.firstSerial == y.firstSerial && x.secondSerial == y.secondSerial;
}

// Every pair of volumes in contact found by an exact test of one broadphase
// pair, once per contact point; FindTouching sorts the duplicates out.
struct TouchCallback : btCollisionWorld::ContactResultCallback {
    explicit TouchCallback(std::vector<Contact>& out) : out(out) {}
    std::vector<Contact>& out;
    static PhysicsVolume* Resolve(const btCollisionObjectWrapper* w, int index) {
        const btCollisionObject* o = w->getCollisionObject();
        if (PhysicsVolume* v = VolumeOf(o)) return v;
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
        out.push_back({a->serial, b->serial, a->id, b->id});
        return 0;
    }
};

}  // namespace

TriggerContacts::TriggerContacts() {
    for (auto* list : {&touching_, &found_, &begins_, &ends_}) list->reserve(kReservedContacts);
}

void TriggerContacts::Gather(btCollisionWorld& world, btOverlappingPairCache& pairs, const VolumeTable& volumes) {
    FindTouching(world, pairs);
    Compare(volumes);
}

void TriggerContacts::FindTouching(btCollisionWorld& world, btOverlappingPairCache& pairs) {
    found_.clear();
    TouchCallback callback(found_);
    btBroadphasePairArray& array = pairs.getOverlappingPairArray();
    for (int i = 0; i < array.size(); ++i) {
        auto* a = static_cast<btCollisionObject*>(array[i].m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(array[i].m_pProxy1->m_clientObject);
        if (IsTriggerObject(a) || IsTriggerObject(b)) world.contactPairTest(a, b, callback);
    }
    std::sort(found_.begin(), found_.end(), Earlier);
    found_.erase(std::unique(found_.begin(), found_.end(), Same), found_.end());
}

void TriggerContacts::Compare(const VolumeTable& volumes) {
    // A volume that left the world ended its contacts without a word.
    std::erase_if(touching_, [&](const Contact& c) { return !volumes.Find(c.first) || !volumes.Find(c.second); });
    begins_.clear();
    ends_.clear();
    std::set_difference(found_.begin(), found_.end(), touching_.begin(), touching_.end(), std::back_inserter(begins_),
                        Earlier);
    std::set_difference(touching_.begin(), touching_.end(), found_.begin(), found_.end(), std::back_inserter(ends_),
                        Earlier);
    touching_.swap(found_);
}

void TriggerContacts::Deliver(const VolumeTable& volumes, Trace& trace) const {
    Deliver(begins_, true, volumes, trace);
    Deliver(ends_, false, volumes, trace);
}

void TriggerContacts::Deliver(const std::vector<Contact>& contacts, bool begin, const VolumeTable& volumes,
                              Trace& trace) const {
    for (const Contact& c : contacts) {
        PhysicsVolume* first = volumes.Find(c.first);
        PhysicsVolume* second = volumes.Find(c.second);
        if (!first || !second) continue;
        GameObject& a = *first->object;
        GameObject& b = *second->object;
        if (trace.PhysicsDetail()) trace.Emit(begin ? "trigger_enter" : "trigger_exit", {{"a", a.Name()}, {"b", b.Name()}});
        Notify(c.first, b, begin, volumes);
        if (volumes.Find(c.first) && volumes.Find(c.second)) Notify(c.second, a, begin, volumes);
    }
}

// OnTriggerEnter/Exit to every component of the volume's object and of its
// body's object, while the volume takes part.
void TriggerContacts::Notify(VolumeId id, GameObject& other, bool begin, const VolumeTable& volumes) {
    PhysicsVolume& v = *volumes.Find(id);
    GameObject* targets[2] = {v.object, v.owner ? &v.owner->rigidbody->gameObject() : nullptr};
    if (targets[1] == targets[0]) targets[1] = nullptr;
    for (GameObject* target : targets) {
        if (!target) continue;
        for (size_t i = 0; i < target->Components().size(); ++i) {
            if (!volumes.Find(id)) return;
            Component& c = *target->Components()[i];
            if (!c.IsActiveAndEnabled()) continue;
            if (begin) c.OnTriggerEnter(other);
            else c.OnTriggerExit(other);
        }
    }
}

}  // namespace engine
