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

// A contact of two volumes when one of them is a trigger, the older first.
void AddContact(std::vector<Contact>& out, PhysicsVolume* a, PhysicsVolume* b) {
    if (!a || !b || a == b || (!a->trigger && !b->trigger)) return;
    if (a->serial > b->serial) std::swap(a, b);
    out.push_back({a->serial, b->serial, a->id, b->id});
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
        if (cp.getDistance() < 0.0f) AddContact(out, Resolve(w0, index0), Resolve(w1, index1));
        return 0;
    }
};

enum class Touch { No, Yes, Ask };

// Bullet's exact test sees a sphere as its centre grown by its radius and a box
// as its core (the box shrunk by its margin) grown by the margin: they touch,
// at a negative distance, when the centre lies nearer the core than the radius
// and the margin together. Near that (within kUnsure) Bullet's own figure may
// fall either way, and Bullet is asked.
constexpr btScalar kUnsure = 0.01f;

Touch SphereTouchesBox(const btCollisionObject& sphereObject, const btCollisionObject& boxObject) {
    const auto& sphere = static_cast<const btSphereShape&>(*sphereObject.getCollisionShape());
    const auto& box = static_cast<const btBoxShape&>(*boxObject.getCollisionShape());
    const btVector3& core = box.getHalfExtentsWithoutMargin();
    if (core.x() < kUnsure || core.y() < kUnsure || core.z() < kUnsure) return Touch::Ask;
    btVector3 centre = boxObject.getWorldTransform().invXform(sphereObject.getWorldTransform().getOrigin());
    btVector3 outside(std::max(btFabs(centre.x()) - core.x(), btScalar(0)),
                      std::max(btFabs(centre.y()) - core.y(), btScalar(0)),
                      std::max(btFabs(centre.z()) - core.z(), btScalar(0)));
    btScalar gap = outside.length() - (sphere.getRadius() + box.getMargin());
    return gap > kUnsure ? Touch::No : gap < -kUnsure ? Touch::Yes : Touch::Ask;
}

// The answer of Bullet's exact test where it follows from the shapes alone: a
// sphere and a box, each a volume's own object.
Touch QuickTouch(const btCollisionObject& a, const btCollisionObject& b) {
    if (!VolumeOf(&a) || !VolumeOf(&b)) return Touch::Ask;
    int typeA = a.getCollisionShape()->getShapeType(), typeB = b.getCollisionShape()->getShapeType();
    if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE) return SphereTouchesBox(a, b);
    if (typeA == BOX_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE) return SphereTouchesBox(b, a);
    return Touch::Ask;
}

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
        if (!IsTriggerObject(a) && !IsTriggerObject(b)) continue;
        Touch quick = QuickTouch(*a, *b);
        if (quick == Touch::Ask) world.contactPairTest(a, b, callback);
        else if (quick == Touch::Yes) AddContact(found_, VolumeOf(a), VolumeOf(b));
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
