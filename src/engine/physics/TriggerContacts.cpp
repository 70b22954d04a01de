/*
 * Turns the broadphase's overlapping pairs into enter and exit calls for triggers. Gather fills
 * found_ with the pairs that touch, asking the shapes first, then a remembered answer, and
 * Bullet's exact test last; it then compares found_ with touching_ to fill begins_ and ends_.
 * Deliver reads those two lists, so it belongs after Gather and before the next one. Contacts and
 * answers are kept sorted by their two serials, which the binary search and the set differences
 * depend on.
 */
#include "engine/physics/TriggerContacts.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Trace.h"
#include "engine/physics/PhysicsVolume.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeTouch.h"
#include "engine/physics/VolumeTable.h"

namespace engine {

namespace {

using Contact = TriggerContacts::Contact;

// By the older volume's serial, then the younger's: contacts and answers
// alike. Objects rather than functions, so that the sorts inline them.
struct Earlier {
    template <class Pair>
    bool operator()(const Pair& x, const Pair& y) const {
        return x.firstSerial != y.firstSerial ? x.firstSerial < y.firstSerial : x.secondSerial < y.secondSerial;
    }
};
struct Same {
    template <class Pair>
    bool operator()(const Pair& x, const Pair& y) const {
        return x.firstSerial == y.firstSerial && x.secondSerial == y.secondSerial;
    }
};

// A contact of two volumes when one of them is a trigger, the older first.
void AddContact(std::vector<Contact>& out, PhysicsVolume* a, PhysicsVolume* b) {
    // Ordering by serial gives a pair one form whichever way round it was tested: serials 7 and 3
    // are stored as 3, 7, so duplicates compare equal.
    if (!a || !b || a == b || (!a->trigger && !b->trigger)) return;
    if (a->serial > b->serial) std::swap(a, b);
    out.push_back({a->serial, b->serial, a->id, b->id});
}

// Every pair of volumes in contact found by an exact test of one broadphase
// pair, once per contact point; FindTouching sorts the duplicates out.
struct TouchCallback : btCollisionWorld::ContactResultCallback {
    explicit TouchCallback(std::vector<Contact>& out) : out(out) {}
    std::vector<Contact>& out;
    // A volume's own object leads straight to its volume. For a body the child index picks the
    // member, so members must stand in the order of the compound's children. An index out of range
    // gives null, which AddContact drops.
    static PhysicsVolume* Resolve(const btCollisionObjectWrapper* w, int index) {
        const btCollisionObject* o = w->getCollisionObject();
        if (PhysicsVolume* v = VolumeOf(o)) return v;
        PhysicsBody* body = BodyOfObject(o);
        if (!body || index < 0 || index >= int(body->members.size())) return nullptr;
        return body->members[index];
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet can also report points where the surfaces are still apart; only a negative
        // distance, an overlap, counts as touching.
        if (cp.getDistance() < 0.0f) AddContact(out, Resolve(w0, index0), Resolve(w1, index1));
        return 0;
    }
};

// Bullet's exact test answered from the shapes where they settle it: two
// volumes' own objects, or each member of a body against a volume. A contact
// found is added to `out`; on Ask nothing is.
Touch QuickTouch(const btCollisionObject& a, const btCollisionObject& b, std::vector<Contact>& out) {
    PhysicsVolume* volumeA = VolumeOf(&a);
    PhysicsVolume* volumeB = VolumeOf(&b);
    if (volumeA && volumeB) {
        Touch touch = ShapesTouch(*a.getCollisionShape(), a.getWorldTransform(), *b.getCollisionShape(), b.getWorldTransform());
        if (touch == Touch::Yes) AddContact(out, volumeA, volumeB);
        return touch;
    }
    // At most one side is a volume here, and the other is taken for the body. Two bodies leave
    // `volume` null and go to Bullet's test.
    const btCollisionObject& bodyObject = volumeA ? b : a;
    const btCollisionObject& other = volumeA ? a : b;
    PhysicsBody* body = BodyOfObject(&bodyObject);
    PhysicsVolume* volume = volumeA ? volumeA : volumeB;
    if (!body || !volume) return Touch::Ask;
    const btCompoundShape& compound = *body->compound;
    // Child i is read as member i below, so differing counts leave the pair to Bullet.
    if (compound.getNumChildShapes() != int(body->members.size())) return Touch::Ask;
    size_t before = out.size();
    Touch any = Touch::No;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        btTransform pose = bodyObject.getWorldTransform() * compound.getChildTransform(i);
        Touch touch = ShapesTouch(*compound.getChildShape(i), pose, *other.getCollisionShape(), other.getWorldTransform());
        if (touch == Touch::Ask) {
            // One doubtful member sends the whole pair to Bullet, so the contacts this call added
            // are taken back and Bullet's answer alone counts.
            out.resize(before);
            return Touch::Ask;
        }
        if (touch == Touch::Yes) {
            AddContact(out, body->members[size_t(i)], volume);
            any = Touch::Yes;
        }
    }
    return any;
}

// Compares bits, so even 0 against -0 counts as a move; a false difference costs only another
// exact test.
bool SamePose(const btTransform& x, const btTransform& y) { return std::memcmp(&x, &y, sizeof x) == 0; }

}  // namespace

TriggerContacts::TriggerContacts() {
    for (auto* list : {&touching_, &found_, &begins_, &ends_}) list->reserve(kReservedContacts);
    answers_.reserve(kReservedContacts);
    nextAnswers_.reserve(kReservedContacts);
}

void TriggerContacts::Gather(btCollisionWorld& world, btOverlappingPairCache& pairs, const VolumeTable& volumes) {
    FindTouching(world, pairs);
    Compare(volumes);
}

void TriggerContacts::FindTouching(btCollisionWorld& world, btOverlappingPairCache& pairs) {
    found_.clear();
    // Only pairs asked about in this step are remembered. One that leaves the broadphase or is
    // settled by its shapes loses its answer and is tested anew when it next needs one.
    nextAnswers_.clear();
    TouchCallback callback(found_);
    btBroadphasePairArray& array = pairs.getOverlappingPairArray();
    for (int i = 0; i < array.size(); ++i) {
        auto* a = static_cast<btCollisionObject*>(array[i].m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(array[i].m_pProxy1->m_clientObject);
        if (!IsTriggerObject(a) && !IsTriggerObject(b)) continue;
        if (QuickTouch(*a, *b, found_) != Touch::Ask) continue;
        if (VolumeOf(a) && VolumeOf(b)) AskVolumes(world, *a, *b);
        else world.contactPairTest(a, b, callback);
    }
    // Unique drops only neighbouring duplicates, so the sort must come first: four contact points
    // of one pair make four equal entries that shrink to one.
    std::sort(found_.begin(), found_.end(), Earlier());
    found_.erase(std::unique(found_.begin(), found_.end(), Same()), found_.end());
    // AskVolumes searches these by serial in the next step, once the swap has made them answers_.
    std::sort(nextAnswers_.begin(), nextAnswers_.end(), Earlier());
    answers_.swap(nextAnswers_);
}

// Bullet's exact test of two volumes' own objects, or its last answer while both stand still.
void TriggerContacts::AskVolumes(btCollisionWorld& world, btCollisionObject& a, btCollisionObject& b) {
    PhysicsVolume* first = VolumeOf(&a);
    PhysicsVolume* second = VolumeOf(&b);
    bool firstIsA = first->serial < second->serial;
    if (!firstIsA) std::swap(first, second);
    // Poses are filed by serial, not by argument, so the order of testing is kept apart in
    // firstIsA; a pair now tested the other way round is asked again.
    Answer now{first->serial, second->serial, first->own->getWorldTransform(), second->own->getWorldTransform(), firstIsA};
    auto last = std::lower_bound(answers_.begin(), answers_.end(), now, Earlier());
    if (last != answers_.end() && Same()(*last, now) && last->testedFirstAsA == now.testedFirstAsA &&
        SamePose(last->firstPose, now.firstPose) && SamePose(last->secondPose, now.secondPose)) {
        now.touching = last->touching;
        if (now.touching) AddContact(found_, first, second);
    } else {
        size_t before = found_.size();
        TouchCallback callback(found_);
        world.contactPairTest(&a, &b, callback);
        // The callback adds entries only for overlapping points, so any growth of found_ means the
        // two touch.
        now.touching = found_.size() > before;
    }
    // Reused answers are stored again too; otherwise a resting pair would be tested every second
    // step.
    nextAnswers_.push_back(now);
}

void TriggerContacts::Compare(const VolumeTable& volumes) {
    // A volume that left the world ended its contacts without a word.
    std::erase_if(touching_, [&](const Contact& c) { return !volumes.Find(c.first) || !volumes.Find(c.second); });
    begins_.clear();
    ends_.clear();
    // If A and B touched last step and B and C do now, begins_ gets C and ends_ gets A, while B is
    // in neither.
    std::set_difference(found_.begin(), found_.end(), touching_.begin(), touching_.end(), std::back_inserter(begins_),
                        Earlier());
    std::set_difference(touching_.begin(), touching_.end(), found_.begin(), found_.end(), std::back_inserter(ends_),
                        Earlier());
    // This must follow both differences, which still need the last step's contacts in touching_.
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
        // Notify dereferences its lookup unchecked, so the id must be valid on entry; the first
        // call's handlers may have removed either volume.
        if (volumes.Find(c.first) && volumes.Find(c.second)) Notify(c.second, a, begin, volumes);
    }
}

// OnTriggerEnter/Exit to every component of the volume's object and of its
// body's object, while the volume takes part.
void TriggerContacts::Notify(VolumeId id, GameObject& other, bool begin, const VolumeTable& volumes) {
    PhysicsVolume& v = *volumes.Find(id);
    GameObject* targets[2] = {v.object, v.owner ? &v.owner->rigidbody->gameObject() : nullptr};
    // A volume on its body's own object would otherwise tell each component twice.
    if (targets[1] == targets[0]) targets[1] = nullptr;
    for (GameObject* target : targets) {
        if (!target) continue;
        // The index and the size read anew each turn allow for handlers that change the component
        // list.
        for (size_t i = 0; i < target->Components().size(); ++i) {
            // An earlier handler may have removed the volume. `v` is not used past this point,
            // since the targets were read from it beforehand.
            if (!volumes.Find(id)) return;
            Component& c = *target->Components()[i];
            if (!c.IsActiveAndEnabled()) continue;
            if (begin) c.OnTriggerEnter(other);
            else c.OnTriggerExit(other);
        }
    }
}

}  // namespace engine
