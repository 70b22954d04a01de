// Rays, trigger contacts and bodies through the engine's physics world.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Raycast.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace {

using test::TestWorld;

// Journals every trigger call it gets, as "Enter:Self<-Other".
class TriggerLog : public engine::Component {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    bool deactivateOnEnter = false;
    std::string endBothOnEnter;  // "remove" or "deactivate": the other object, then its own
    void OnTriggerEnter(engine::GameObject& other) override {
        Journal().push_back("Enter:" + gameObject().Name() + "<-" + other.Name());
        if (deactivateOnEnter) gameObject().SetActive(false);
        for (engine::GameObject* o : {&other, &gameObject()}) {
            if (endBothOnEnter == "remove") engine().Remove(o);
            if (endBothOnEnter == "deactivate") o->SetActive(false);
        }
    }
    void OnTriggerExit(engine::GameObject& other) override {
        Journal().push_back("Exit:" + gameObject().Name() + "<-" + other.Name());
    }
};

void RegisterTriggerLog(engine::Registry& registry) {
    registry.Add<TriggerLog>("TriggerLog")
        .Field("deactivateOnEnter", &TriggerLog::deactivateOnEnter)
        .Field("endBothOnEnter", &TriggerLog::endBothOnEnter);
}

std::unique_ptr<TestWorld> World(const std::string& scene) {
    TriggerLog::Journal().clear();
    auto w = std::make_unique<TestWorld>(std::vector<std::pair<std::string, std::string>>{{"Main", scene}},
                                         TestWorld::Files{}, RegisterTriggerLog);
    w->E().GetTrace().SetPhysicsDetail(true);
    w->Start();
    return w;
}

constexpr float kInf = std::numeric_limits<float>::infinity();

// ---------------------------------------------------------------- rays

const char* kRayScene = R"({"objects": [
    {"name": "Wall", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "size": [4, 4, 1]}]},
    {"name": "Back", "layer": 3, "position": [0, 0, 10], "components": [{"type": "BoxCollider", "size": [4, 4, 1]}]},
    {"name": "Zone", "position": [0, 0, 2], "components": [{"type": "SphereCollider", "radius": 1.5, "isTrigger": true}]},
    {"name": "Body", "position": [10, 0, 0], "components": [{"type": "Rigidbody", "isKinematic": true}],
     "children": [{"name": "Limb", "layer": 4, "position": [0, 0, 3],
                   "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 2}]}]}]})";

// An onlooker's RayBlocked says what the nearest hit's distance says, on either side of it
// and with no hit at all; it is never traced.
void ExpectBlockedAsTheNearestHitSays(TestWorld& w, glm::vec3 origin, glm::vec3 direction, float length,
                                      uint32_t mask = 0xFFFFFFFF) {
    size_t traced = w.Count("raycast");
    auto hit = engine::Raycast(w.E(), origin, direction, length, mask);
    for (float within : {0.5f, 3.0f, 4.49f, 4.51f, 9.0f, 1e4f}) {
        bool nearer = hit && hit->distance < within;
        EXPECT_EQ(engine::OnlookerRayBlocked(w.E(), origin, direction, length, within, mask), nearer) << "within " << within;
    }
    if (hit) {
        EXPECT_FALSE(engine::OnlookerRayBlocked(w.E(), origin, direction, length, hit->distance, mask)) << "at the hit";
        EXPECT_TRUE(engine::OnlookerRayBlocked(w.E(), origin, direction, length, hit->distance + 1e-3f, mask));
    }
    EXPECT_EQ(w.Count("raycast"), traced + 1) << "the onlooker's rays are not traced";
}

TEST(Raycast, NearestSolidHitRespectsLengthAndLayerMask) {
    auto w = World(kRayScene);
    struct Case {
        const char* what;
        glm::vec3 origin, direction;
        float length;
        uint32_t mask;
        const char* hit;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {"the wall stops the ray, the trigger does not", {0, 0, 0}, {0, 0, 1}, kInf, 0xFFFFFFFF, "Wall", 4.5f},
        {"a mask without the wall's layer passes it", {0, 0, 0}, {0, 0, 1}, kInf, 1u << 3, "Back", 9.5f},
        {"a mask of neither layer hits nothing", {0, 0, 0}, {0, 0, 1}, kInf, 1u << 5, nullptr, 0},
        {"too short a ray hits nothing", {0, 0, 0}, {0, 0, 1}, 4.0f, 0xFFFFFFFF, nullptr, 0},
        {"an unnormalised direction still measures in units", {0, 0, 0}, {0, 0, 7}, 5.0f, 0xFFFFFFFF, "Wall", 4.5f},
        {"a ray into the open hits nothing", {0, 0, 0}, {0, 1, 0}, kInf, 0xFFFFFFFF, nullptr, 0},
        {"a body's volume reports the body's object", {10, 0, 0}, {0, 0, 1}, kInf, 1u << 4, "Body", 2.5f},
        {"the member's own layer decides, not the body's", {10, 0, 0}, {0, 0, 1}, kInf, 1u << 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = engine::Raycast(w->E(), c.origin, c.direction, c.length, c.mask);
        ExpectBlockedAsTheNearestHitSays(*w, c.origin, c.direction, c.length, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object->Name(), c.hit);
        // Curved shapes are cast against with a small margin of error.
        EXPECT_NEAR(hit->distance, c.distance, 5e-3f);
        EXPECT_NEAR(glm::distance(hit->point, c.origin + glm::normalize(c.direction) * c.distance), 0.0f, 5e-3f);
    }
    EXPECT_EQ(w->Count("raycast"), 2 * std::size(cases));
    EXPECT_EQ(w->Count("raycast", {{"hit", "Wall"}}), 4u);
}

TEST(Raycast, SwitchedOffAndRemovedVolumesNoLongerStopRays) {
    auto w = World(kRayScene);
    w->Find("Wall")->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    auto hit = engine::Raycast(w->E(), {0, 0, 0}, {0, 0, 1}, kInf);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Back");
    w->E().Remove(w->Find("Back"));
    w->Frames(1);
    EXPECT_FALSE(engine::Raycast(w->E(), {0, 0, 0}, {0, 0, 1}, kInf));
}

// A volume joining takes the slot, and the Bullet object, of the last one that
// left: it answers as a volume of its own kind, nothing of the former one's kept.
TEST(Raycast, AVolumeInTheSlotOfOneThatLeftAnswersAsItsOwnKind) {
    struct Case {
        const char* what;
        const char* leaving;
        bool trigger;  // of the volume joining in its place
        const char* hit;
        float distance;
    };
    const Case cases[] = {
        {"a solid box where a trigger was stops the ray", "Zone", false, "Stranger", 1.5f},
        {"a trigger where a solid box was lets it pass", "Wall", true, "Back", 9.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = World(kRayScene);
        glm::vec3 at = w->Find(c.leaving)->transform.localPosition;
        w->E().Remove(w->Find(c.leaving));
        w->Frames(1);
        engine::GameObject& stranger = w->E().CreateObject("Stranger", w->Find("Back")->Scene());
        stranger.transform.localPosition = at;
        stranger.AddComponent<engine::BoxCollider>().isTrigger = c.trigger;
        w->Frames(1);
        auto hit = engine::Raycast(w->E(), {0, 0, 0}, {0, 0, 1}, kInf);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->Name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    }
}

TEST(Raycast, SeesAnObjectMovedSinceTheLastStepAfterTheNextStep) {
    auto w = World(kRayScene);
    w->Find("Wall")->transform.localPosition = {0, 0, 3};
    w->Frames(1);
    auto hit = engine::Raycast(w->E(), {0, 0, 0}, {0, 0, 1}, kInf);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
}

// Static boxes and meshes answer rays from the merged level mesh: each must
// stand where its object puts it, keep its own name, and leave it when moved.
const char* kLevelScene = R"({"objects": [
    {"name": "Level", "position": [0, 0, 20], "scale": [2, 1, 1], "children": [
        {"name": "Slab", "position": [0, 0, 0], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]}]},
    {"name": "Turned", "position": [0, 0, 5], "rotation": [0, 45, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]},
    {"name": "Mirrored", "position": [5, 0, 0], "scale": [-1, 1, 1], "components": [{"type": "BoxCollider", "center": [0.5, 0, 0]}]},
    {"name": "Ball", "position": [-5, 0, 0], "components": [{"type": "MeshCollider", "mesh": "sphere"}]},
    {"name": "Beyond", "position": [0, 0, 10], "components": [{"type": "BoxCollider", "size": [4, 4, 1]}]},
    {"name": "Far", "position": [100, 0, 0], "components": [{"type": "BoxCollider"}]}]})";

TEST(Raycast, StaticVolumesAnswerWhereTheyStandUnderTheirObjectsPoses) {
    auto w = World(kLevelScene);
    struct Case {
        const char* what;
        glm::vec3 origin, direction;
        const char* hit;
        float distance;
    };
    const Case cases[] = {
        {"a box turned 45 degrees shows its edge", {0, 0, 0}, {0, 0, 1}, "Turned", 5.0f - std::sqrt(2.0f)},
        {"a ray from inside a box leaves it and meets the next", {0, 0, 5}, {0, 0, 1}, "Beyond", 4.5f},
        {"a parent's scale stretches its child", {-5, 0, 20}, {1, 0, 0}, "Slab", 4.0f},
        {"a mirrored box with an offset centre sits on the mirrored side", {0, 0, 0}, {1, 0, 0}, "Mirrored", 4.0f},
        {"a mesh collider's sphere", {-5, 0, -3}, {0, 0, 1}, "Ball", 2.5f},
        {"a box cells away, across empty ones", {6, 0, 0}, {1, 0, 0}, "Far", 93.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = engine::Raycast(w->E(), c.origin, c.direction, kInf);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object->Name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 2e-3f);
        ExpectBlockedAsTheNearestHitSays(*w, c.origin, c.direction, kInf);
    }
}

TEST(Raycast, StaticVolumesMovedSwitchedOffOrAddedLaterAreSeenAtOnce) {
    auto w = World(kLevelScene);
    auto along = [&](glm::vec3 origin, glm::vec3 dir) { return engine::Raycast(w->E(), origin, dir, kInf); };
    // The level's parent moves: its child goes with it and no copy stays behind.
    w->Find("Level")->transform.localPosition.x = 10.0f;
    w->Frames(1);
    auto slab = along({-5, 0, 20}, {1, 0, 0});
    ASSERT_TRUE(slab);
    EXPECT_EQ(slab->object->Name(), "Slab");
    EXPECT_NEAR(slab->distance, 14.0f, 1e-3f);
    // Switched off: the ray passes to the next one at once, without a step.
    w->Find("Turned")->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    auto next = along({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(next);
    EXPECT_EQ(next->object->Name(), "Beyond");
    // A static box added later joins before the next query.
    engine::GameObject& late = w->E().CreateObject("Late", w->Find("Beyond")->Scene());
    late.transform.localPosition = {0, 0, 2};
    late.AddComponent<engine::BoxCollider>();
    auto first = along({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->object->Name(), "Late");
    EXPECT_NEAR(first->distance, 1.5f, 1e-3f);
    // Later joiners of a built cell share a mesh of their own: one leaves as another joins
    // (a pickup made anew), and each ray sees the one that stands.
    w->E().Remove(&late);
    engine::GameObject& again = w->E().CreateObject("Again", w->Find("Beyond")->Scene());
    again.transform.localPosition = {1, 0, 3};
    again.AddComponent<engine::BoxCollider>();
    w->Frames(1);
    auto passed = along({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(passed);
    EXPECT_EQ(passed->object->Name(), "Beyond");
    auto second = along({1, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->object->Name(), "Again");
    EXPECT_NEAR(second->distance, 2.5f, 1e-3f);
}

TEST(Raycast, StaticVolumesHiddenAndShownAgainAndAgainAreMetOnlyWhileShown) {
    // The level's cell is built again for each set of boxes shown, and takes
    // back the tree of a set it showed before.
    auto w = World(R"({"objects": [
        {"name": "Near", "position": [0, 0, 2], "components": [{"type": "BoxCollider"}]},
        {"name": "Far", "position": [0, 0, 6], "components": [{"type": "BoxCollider"}]}]})");
    struct Step {
        bool nearShown, farShown;
        const char* hit;  // null: nothing
        float distance;
    };
    const Step steps[] = {{false, true, "Far", 5.5f}, {true, true, "Near", 1.5f}, {false, true, "Far", 5.5f},
                          {true, true, "Near", 1.5f}, {true, false, "Near", 1.5f}, {false, false, nullptr, 0.0f},
                          {false, true, "Far", 5.5f}, {true, true, "Near", 1.5f}, {true, false, "Near", 1.5f},
                          {true, true, "Near", 1.5f}, {false, true, "Far", 5.5f}};
    engine::GameObject* near = w->Find("Near");
    engine::GameObject* far = w->Find("Far");
    for (const Step& s : steps) {
        near->SetActive(s.nearShown);
        far->SetActive(s.farShown);
        w->Frames(1);
        auto hit = engine::Raycast(w->E(), {0, 0, 0}, {0, 0, 1}, kInf);
        ASSERT_EQ(hit.has_value(), s.hit != nullptr) << s.nearShown << s.farShown;
        if (!hit) continue;
        EXPECT_EQ(hit->object->Name(), s.hit);
        EXPECT_NEAR(hit->distance, s.distance, 1e-3f);
    }
}

TEST(Raycast, ACellBuiltAgainInTheRoomOfEarlierBuildsAnswersEveryBoxOfItsSet) {
    // A row of boxes, hidden and shown in more sets than a cell keeps builds of:
    // the later builds are made in the room (arrays, tree) of dropped ones, larger
    // and smaller than they, and must answer as builds made afresh.
    constexpr int kBoxes = 96;
    std::string scene = R"({"objects": [)";
    for (int i = 0; i < kBoxes; ++i)
        scene += (i ? "," : "") + std::string(R"({"name": "Box)") + std::to_string(i) + R"(", "position": [)" +
                 std::to_string(0.25f * float(i)) + R"(, 0, 2], "components": [{"type": "BoxCollider", "size": [0.2, 1, 1]}]})";
    auto w = World(scene + "]}");
    std::vector<engine::GameObject*> boxes;
    for (int i = 0; i < kBoxes; ++i) boxes.push_back(w->Find("Box" + std::to_string(i)));
    for (int every : {2, 3, 5, 7, 4, 11, 1, 13, 2, 6}) {
        for (int i = 0; i < kBoxes; ++i) boxes[size_t(i)]->SetActive(i % every != 0);
        w->Frames(1);
        for (int i = 0; i < kBoxes; ++i) {
            auto hit = engine::Raycast(w->E(), {0.25f * float(i), 0, 0}, {0, 0, 1}, kInf);
            ASSERT_EQ(hit.has_value(), i % every != 0) << "box " << i << " of every " << every;
            if (!hit) continue;
            EXPECT_EQ(hit->object, boxes[size_t(i)]);
            EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);
        }
    }
}

TEST(Raycast, AStaticMovedWhileAnotherJoinsIsStillSeenMoving) {
    // The new volume makes the world list its statics again; the move made
    // before that must not be taken for the box's resting pose.
    auto w = World(kLevelScene);
    w->Find("Beyond")->transform.localPosition.z = 15.0f;
    engine::GameObject& late = w->E().CreateObject("Late", w->Find("Beyond")->Scene());
    late.transform.localPosition = {20, 0, 0};
    late.AddComponent<engine::BoxCollider>();
    EXPECT_TRUE(engine::Raycast(w->E(), {20, 0, -3}, {0, 0, 1}, kInf));  // joins at the query
    w->Frames(1);
    auto hit = engine::Raycast(w->E(), {0, 0, 5}, {0, 0, 1}, kInf);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Beyond");
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
}

TEST(Raycast, AStaticGivenAnotherParentWithItsLocalPoseKeptIsSeenWhereItStandsNow) {
    // Only its parent changes: its local pose is the same, its place in the world is not.
    auto w = World(kLevelScene);
    w->Frames(2);  // steps in which nothing moved
    w->Find("Beyond")->SetParent(w->Find("Far"), false);
    w->Frames(1);
    EXPECT_FALSE(engine::Raycast(w->E(), {0, 0, 5}, {0, 0, 1}, 8.0f));
    auto hit = engine::Raycast(w->E(), {100, 0, 5}, {0, 0, 1}, kInf);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Beyond");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

// A mesh collider without a name takes its object's drawn shape, at the
// renderer's sizes; a named one the named shape.
TEST(Raycast, MeshCollidersTakeTheRenderersShapesAndSizes) {
    auto w = World(R"({"objects": [
        {"name": "Box", "position": [0, 0, 10], "components": [{"type": "MeshRenderer", "mesh": "box"}, {"type": "MeshCollider"}]},
        {"name": "Cylinder", "position": [10, 0, 10], "components": [{"type": "MeshRenderer", "mesh": "cylinder"}, {"type": "MeshCollider"}]},
        {"name": "Sphere", "position": [20, 0, 10], "components": [{"type": "MeshRenderer", "mesh": "sphere"}, {"type": "MeshCollider"}]},
        {"name": "Capsule", "position": [30, 0, 10], "components": [{"type": "MeshRenderer", "mesh": "capsule"}, {"type": "MeshCollider"}]},
        {"name": "Plane", "position": [40, 0, 10], "components": [{"type": "MeshRenderer", "mesh": "plane"}, {"type": "MeshCollider"}]},
        {"name": "Named", "position": [50, 0, 10], "scale": [2, 2, 2],
         "components": [{"type": "MeshRenderer", "mesh": "sphere"}, {"type": "MeshCollider", "mesh": "box"}]}]})");
    struct Case {
        const char* what;
        glm::vec3 origin, direction;
        const char* hit;
        float distance;
    };
    const Case cases[] = {
        {"box 1 x 1 x 1", {0, 0, 0}, {0, 0, 1}, "Box", 9.5f},
        {"cylinder radius 0.5", {10, 0, 0}, {0, 0, 1}, "Cylinder", 9.5f},
        {"cylinder height 2", {10, 5, 10}, {0, -1, 0}, "Cylinder", 4.0f},
        {"sphere radius 0.5", {20, 0, 0}, {0, 0, 1}, "Sphere", 9.5f},
        {"capsule height 2", {30, 5, 10}, {0, -1, 0}, "Capsule", 4.0f},
        {"plane 10 x 10 facing up", {44, 5, 14}, {0, -1, 0}, "Plane", 5.0f},
        {"the named shape over the drawn one, scaled", {50, 0, 0}, {0, 0, 1}, "Named", 9.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = engine::Raycast(w->E(), c.origin, c.direction, kInf);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object->Name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 2e-3f);
        ExpectBlockedAsTheNearestHitSays(*w, c.origin, c.direction, kInf);
    }
    EXPECT_FALSE(engine::Raycast(w->E(), {45.5f, 5, 10}, {0, -1, 0}, kInf)) << "the plane ends 5 from its centre";
    EXPECT_EQ(w->Count("fault"), 0u);
}

TEST(Raycast, AMeshColliderWithoutAShapeIsOneFaultAndStaysOut) {
    struct Case {
        const char* what;
        const char* components;
        const char* fault;  // a part of the fault's text
    };
    const Case cases[] = {
        {"no name and no renderer", R"([{"type": "MeshCollider"}])", "no MeshRenderer"},
        {"a trigger", R"([{"type": "MeshCollider", "mesh": "box", "isTrigger": true}])", "always solid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = World(std::string(R"({"objects": [{"name": "Odd", "position": [0, 0, 5], "components": )") +
                       c.components + "}]}");
        auto* collider = w->Find("Odd")->GetComponent<engine::Collider>();
        collider->SetEnabled(false);
        collider->SetEnabled(true);
        w->Frames(2);
        EXPECT_FALSE(engine::Raycast(w->E(), {0, 0, 0}, {0, 0, 1}, kInf));
        ASSERT_EQ(w->Count("fault"), 1u);
        for (const auto& e : w->Events()) {
            if (e["kind"] != "fault") continue;
            EXPECT_NE(e["text"].get<std::string>().find(c.fault), std::string::npos) << e;
        }
    }
}

// Volumes read their fields when they join the world, so code that adds a
// component and then sets its fields gets the volume it asked for.
TEST(Raycast, FieldsSetRightAfterAddingAVolumeTakeEffect) {
    auto w = World(R"({"objects": [{"name": "Anchor"}]})");
    engine::SceneId scene = w->Find("Anchor")->Scene();
    auto place = [&](const char* name, float z) -> engine::GameObject& {
        engine::GameObject& o = w->E().CreateObject(name, scene);
        o.transform.localPosition = {0, 0, z};
        return o;
    };
    place("Screen", 3).AddComponent<engine::SphereCollider>().isTrigger = true;  // rays pass triggers
    place("Box", 10).AddComponent<engine::BoxCollider>().size = {4, 4, 4};
    place("Mesh", 15).AddComponent<engine::MeshCollider>().mesh = "sphere";
    auto& capsule = place("Capsule", 20).AddComponent<engine::CapsuleCollider>();
    capsule.radius = 2.0f;
    capsule.height = 6.0f;
    auto& character = place("Character", 30).AddComponent<engine::CharacterController>();
    character.radius = 3.0f;
    struct Case {
        const char* what;
        float fromZ;
        const char* hit;
        float distance;
    };
    const Case cases[] = {
        {"a box of the size set, past a sphere made a trigger", 0, "Box", 8.0f},
        {"a mesh of the shape set", 13, "Mesh", 1.5f},
        {"a capsule of the radius set", 16, "Capsule", 2.0f},
        {"a character of the radius set", 25, "Character", 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = engine::Raycast(w->E(), {0, 0, c.fromZ}, {0, 0, 1}, kInf);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object->Name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 5e-3f);
    }
}

// ---------------------------------------------------------------- triggers

const char* kTriggerScene = R"({"objects": [
    {"name": "Zone", "position": [0, 0, 0],
     "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"type": "TriggerLog"}]},
    {"name": "Mover", "position": [5, 0, 0],
     "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "TriggerLog"}],
     "children": [{"name": "Hand", "components": [{"type": "SphereCollider", "radius": 0.5}, {"type": "TriggerLog"}]}]}]})";

TEST(Triggers, OneEnterAndOneExitPerPairToBothSidesAndTheBody) {
    auto w = World(kTriggerScene);
    engine::GameObject* mover = w->Find("Mover");
    for (float x : {3.0f, 1.2f, 0.5f, 0.0f, -0.4f, 3.0f, 3.0f}) {
        mover->transform.localPosition.x = x;
        w->Frames(1);
    }
    std::vector<std::string> expected = {"Enter:Zone<-Hand", "Enter:Hand<-Zone", "Enter:Mover<-Zone",
                                         "Exit:Zone<-Hand",  "Exit:Hand<-Zone",  "Exit:Mover<-Zone"};
    EXPECT_EQ(TriggerLog::Journal(), expected);
    EXPECT_EQ(w->Count("trigger_enter", {{"a", "Zone"}, {"b", "Hand"}}), 1u);
    EXPECT_EQ(w->Count("trigger_exit", {{"a", "Zone"}, {"b", "Hand"}}), 1u);
}

TEST(Triggers, SwitchedOffVolumesGiveNoEventsAndSwitchingOnWhileInsideEntersAgain) {
    auto w = World(kTriggerScene);
    auto* zone = w->Find("Zone")->GetComponent<engine::BoxCollider>();
    engine::GameObject* mover = w->Find("Mover");
    zone->SetEnabled(false);
    mover->transform.localPosition.x = 0.0f;
    w->Frames(3);
    EXPECT_TRUE(TriggerLog::Journal().empty());
    zone->SetEnabled(true);
    w->Frames(1);
    EXPECT_EQ(TriggerLog::Journal().size(), 3u);
    // Switching off while inside ends the contact silently.
    zone->SetEnabled(false);
    mover->transform.localPosition.x = 5.0f;
    w->Frames(2);
    EXPECT_EQ(TriggerLog::Journal().size(), 3u);
    EXPECT_EQ(w->Count("trigger_exit"), 0u);
}

TEST(Triggers, AVolumeTakingTheSlotOfOneThatLeftInheritsNoContact) {
    auto w = World(kTriggerScene);
    w->Find("Mover")->transform.localPosition.x = 0.0f;
    w->Frames(1);
    ASSERT_EQ(TriggerLog::Journal().size(), 3u);
    // The hand leaves while inside; a volume far away joins in its place.
    w->Find("Hand")->GetComponent<engine::SphereCollider>()->SetEnabled(false);
    engine::GameObject& stranger = w->E().CreateObject("Stranger", w->Find("Zone")->Scene());
    stranger.transform.localPosition = glm::vec3(50, 0, 0);
    stranger.AddComponent<engine::SphereCollider>();
    stranger.AddComponent<TriggerLog>();
    w->Frames(2);
    EXPECT_EQ(TriggerLog::Journal().size(), 3u);
    EXPECT_EQ(w->Count("trigger_exit"), 0u);
}

TEST(Triggers, RemovingOrDeactivatingDuringContactIsSafeAndSilent) {
    struct Case {
        const char* what;
        std::function<void(TestWorld&)> act;
    };
    const Case cases[] = {
        {"removing the body", [](TestWorld& w) { w.E().Remove(w.Find("Mover")); }},
        {"removing the trigger's object", [](TestWorld& w) { w.E().Remove(w.Find("Zone")); }},
        {"deactivating the body", [](TestWorld& w) { w.Find("Mover")->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = World(kTriggerScene);
        w->Find("Mover")->transform.localPosition.x = 0.0f;
        w->Frames(1);
        ASSERT_EQ(TriggerLog::Journal().size(), 3u);
        c.act(*w);
        w->Frames(3);
        EXPECT_EQ(TriggerLog::Journal().size(), 3u);
        EXPECT_EQ(w->Count("trigger_exit"), 0u);
    }
}

TEST(Triggers, AVolumeDeactivatedByItsOwnEnterCallbackEndsQuietly) {
    auto w = World(R"({"objects": [
        {"name": "Mine", "components": [{"type": "BoxCollider", "isTrigger": true},
                                        {"type": "TriggerLog", "deactivateOnEnter": true}]},
        {"name": "A", "position": [0, 0, 3], "components": [{"type": "Rigidbody", "isKinematic": true},
                                                            {"type": "SphereCollider"}, {"type": "TriggerLog"}]}]})");
    w->Find("A")->transform.localPosition.z = 0.2f;
    w->Frames(3);
    // The mine went inactive inside its own callback: the other side hears nothing more.
    EXPECT_EQ(TriggerLog::Journal(), std::vector<std::string>{"Enter:Mine<-A"});
}

TEST(Triggers, AHandlerEndingBothSidesOfItsContactReachesNothingFreed) {
    // A and B enter the mine in one step; a handler ends the other side and
    // its own object while it is told. Deactivated, both leave at once: the
    // contacts not yet told that involve either are dropped. Removed, both
    // stay until the end of the frame, so this step's contacts are all told.
    // Neither way a contact ends later.
    const std::vector<std::string> allEnters = {"Enter:Mine<-A", "Enter:A<-Mine", "Enter:Mine<-B",
                                                "Enter:B<-Mine", "Enter:A<-B",    "Enter:B<-A"};
    struct Case {
        const char* handlerOn;
        const char* end;
        std::vector<std::string> journal;
        size_t traced;
    };
    const Case cases[] = {
        {"Mine", "deactivate", {"Enter:Mine<-A"}, 1},
        {"A", "deactivate", {"Enter:Mine<-A", "Enter:A<-Mine"}, 1},
        {"Mine", "remove", allEnters, 3},
        {"A", "remove", allEnters, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.handlerOn) + " " + c.end);
        auto w = World(R"({"objects": [
            {"name": "Mine", "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
                                            {"type": "TriggerLog"}]},
            {"name": "A", "position": [0, 0, 4], "components": [{"type": "Rigidbody", "isKinematic": true},
                                                                {"type": "SphereCollider"}, {"type": "TriggerLog"}]},
            {"name": "B", "position": [0, 0, -4], "components": [{"type": "SphereCollider", "isTrigger": true},
                                                                 {"type": "TriggerLog"}]}]})");
        w->Find(c.handlerOn)->GetComponent<TriggerLog>()->endBothOnEnter = c.end;
        w->Find("A")->transform.localPosition.z = 0.2f;
        w->Find("B")->transform.localPosition.z = -0.2f;
        w->Frames(3);
        EXPECT_EQ(TriggerLog::Journal(), c.journal);
        EXPECT_EQ(w->Count("trigger_enter"), c.traced);
        EXPECT_EQ(w->Count("trigger_exit"), 0u);
    }
}

TEST(Triggers, StaticVolumesThatMoveMeetStaticTriggers) {
    // A volume without a body moved by its transform (a walking agent, a door) still meets triggers.
    auto w = World(R"({"objects": [
        {"name": "Point", "components": [{"type": "SphereCollider", "radius": 0.5, "isTrigger": true}, {"type": "TriggerLog"}]},
        {"name": "Walker", "position": [4, 0, 0], "components": [{"type": "BoxCollider"}, {"type": "TriggerLog"}]}]})");
    for (float x = 4.0f; x > -4.0f; x -= 0.25f) {
        w->Find("Walker")->transform.localPosition.x = x;
        w->Frames(1);
    }
    EXPECT_EQ(w->Count("trigger_enter"), 1u);
    EXPECT_EQ(w->Count("trigger_exit"), 1u);
}

TEST(Triggers, AVolumeMovedOnlyByAnAncestorStillMeetsTriggers) {
    auto w = World(R"({"objects": [
        {"name": "Point", "components": [{"type": "SphereCollider", "radius": 0.5, "isTrigger": true}, {"type": "TriggerLog"}]},
        {"name": "Cart", "position": [4, 0, 0], "children": [
          {"name": "Frame", "children": [{"name": "Crate", "components": [{"type": "BoxCollider"}]}]}]}]})");
    for (float x = 4.0f; x > -4.0f; x -= 0.25f) {
        w->Find("Cart")->transform.localPosition.x = x;
        w->Frames(1);
    }
    EXPECT_EQ(TriggerLog::Journal(), (std::vector<std::string>{"Enter:Point<-Crate", "Exit:Point<-Crate"}));
}

TEST(Triggers, AMovingTriggerPassesStaticWallsAndMeetsWhatMovesAndOtherTriggers) {
    // The walls are part of the merged level mesh and never enter a trigger;
    // a wall moved once (a door) moves from then on, and a static trigger
    // answers a moving one.
    auto w = World(R"({"objects": [
        {"name": "WallA", "position": [-2, 0, 0], "components": [{"type": "BoxCollider", "size": [0.5, 2, 2]}]},
        {"name": "Door", "position": [0, 0, 0], "components": [{"type": "BoxCollider", "size": [0.5, 2, 2]}]},
        {"name": "Zone", "position": [2, 0, 0], "components": [{"type": "BoxCollider", "size": [0.5, 2, 2], "isTrigger": true}]},
        {"name": "WallB", "position": [3.5, 0, 0], "components": [{"type": "BoxCollider", "size": [0.5, 2, 2]}]},
        {"name": "Sensor", "position": [-4, 0, 0],
         "components": [{"type": "SphereCollider", "radius": 0.3, "isTrigger": true}, {"type": "TriggerLog"}]}]})");
    w->Frames(1);
    w->Find("Door")->transform.localPosition.z = 0.01f;
    for (float x = -4.0f; x < 4.5f; x += 0.25f) {
        w->Find("Sensor")->transform.localPosition.x = x;
        w->Frames(1);
    }
    EXPECT_EQ(TriggerLog::Journal(), (std::vector<std::string>{"Enter:Sensor<-Door", "Exit:Sensor<-Door",
                                                                "Enter:Sensor<-Zone", "Exit:Sensor<-Zone"}));
}

TEST(Triggers, ASphereMeetsATurnedBoxWhereTheirSurfacesMeet) {
    // The box is turned 45 degrees about Y; places are given in its own axes.
    auto w = World(R"({"objects": [
        {"name": "Zone", "rotation": [0, 45, 0],
         "components": [{"type": "BoxCollider", "size": [4, 2, 1], "isTrigger": true}, {"type": "TriggerLog"}]},
        {"name": "Probe", "position": [20, 0, 0], "components": [{"type": "SphereCollider", "radius": 0.5, "isTrigger": true}]}]})");
    struct Case {
        glm::vec3 place;
        bool touching;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, true},     // deep inside
        {{2.45f, 0.0f, 0.0f}, true},    // just over the end face
        {{2.55f, 0.0f, 0.0f}, false},   // just short of it
        {{0.0f, 0.0f, 0.95f}, true},    // over the thin side
        {{0.0f, 0.0f, 1.05f}, false},
        {{2.3f, 1.3f, 0.0f}, true},     // over an edge
        {{2.4f, 1.4f, 0.0f}, false},    // past it
        {{-2.3f, -0.2f, -0.8f}, true},  // over another edge
    };
    glm::quat turn = w->Find("Zone")->transform.localRotation;
    engine::Transform& probe = w->Find("Probe")->transform;
    for (const Case& c : cases) {
        probe.localPosition = glm::vec3(20.0f, 0.0f, 0.0f);
        w->Frames(1);
        TriggerLog::Journal().clear();
        probe.localPosition = turn * c.place;
        w->Frames(1);
        EXPECT_EQ(TriggerLog::Journal(), c.touching ? std::vector<std::string>{"Enter:Zone<-Probe"} : std::vector<std::string>{})
            << c.place.x << " " << c.place.y << " " << c.place.z;
    }
}

TEST(Triggers, TwoBoxesStandingStillInContactStayInItUntilEitherMoves) {
    // Two boxes are left to Bullet's exact test, whose answer is kept while
    // neither moves. The door is turned to face the zone's edge: stepping
    // 0.34 apart along its facing parts them while their bounds still overlap.
    const glm::vec3 facing = glm::normalize(glm::vec3(1, 0, -1));
    for (bool doorMoves : {true, false}) {
        auto w = World(R"({"objects": [
            {"name": "Zone", "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"type": "TriggerLog"}]},
            {"name": "Door", "position": [6, 0, 0], "rotation": [0, 45, 0], "components": [{"type": "BoxCollider", "size": [0.5, 2, 2]}]}]})");
        engine::Transform& door = w->Find("Door")->transform;
        engine::Transform& zone = w->Find("Zone")->transform;
        door.localPosition.y = zone.localPosition.y = 0.1f;  // both move from now on
        w->Frames(2);
        door.localPosition = glm::vec3(0, 0.1f, 0) + 1.46f * facing;  // 0.2 into the zone
        w->Frames(5);
        EXPECT_EQ(TriggerLog::Journal(), std::vector<std::string>{"Enter:Zone<-Door"}) << doorMoves;
        (doorMoves ? door : zone).localPosition += (doorMoves ? 0.34f : -0.34f) * facing;
        w->Frames(2);
        EXPECT_EQ(TriggerLog::Journal(), (std::vector<std::string>{"Enter:Zone<-Door", "Exit:Zone<-Door"})) << doorMoves;
    }
}

TEST(Triggers, AStaticBoxOnAnAgentsObjectStaysOutOfTheLevelYetActsStaticUntilItMoves) {
    // The agent's box stays out of the merged level (it would leave it at its first
    // move), yet it answers rays and, until it moves, meets no static trigger.
    auto w = World(R"({"objects": [
        {"name": "Wall", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "size": [4, 4, 1]}]},
        {"name": "Point", "components": [{"type": "SphereCollider", "radius": 2, "isTrigger": true}, {"type": "TriggerLog"}]},
        {"name": "Ghost", "components": [{"type": "NavAgent"}],
         "children": [{"name": "Body", "components": [{"type": "BoxCollider"}, {"type": "TriggerLog"}]}]}]})");
    auto hit = engine::Raycast(w->E(), {0, 0, -3}, {0, 0, 1}, kInf);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Body");
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
    w->Frames(3);
    EXPECT_EQ(w->Count("trigger_enter"), 0u);
    w->Find("Ghost")->transform.localPosition.x = 0.5f;
    w->Frames(1);
    EXPECT_EQ(w->Count("trigger_enter"), 1u);
}

// ---------------------------------------------------------------- bodies

const char* kBodyScene = R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
    {"name": "Crate", "position": [0, 3, 0], "components": [{"type": "Rigidbody", "mass": 2}, {"type": "BoxCollider"}]}]})";

TEST(Rigidbodies, ADynamicBodyFallsAndRestsOnTheFloor) {
    auto w = World(kBodyScene);
    w->Seconds(3.0);
    engine::GameObject* crate = w->Find("Crate");
    EXPECT_NEAR(crate->transform.Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(crate->GetComponent<engine::Rigidbody>()->Velocity()), 0.0f, 0.05f);
    // The floor is part of the level mesh: switched off while another member
    // stays, its triangles no longer carry the crate.
    engine::GameObject& far = w->E().CreateObject("Far", crate->Scene());
    far.transform.localPosition = {50, 0, 0};
    far.AddComponent<engine::BoxCollider>();
    w->Frames(1);
    w->Find("Floor")->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    w->Seconds(1.0);
    EXPECT_LT(crate->transform.Position().y, -2.0f);
}

// A volume moves with the first Rigidbody of its object or of the nearest
// ancestor whose first one takes part; without one it is static.
// A body joining takes the Bullet objects of the last one freed: it starts at
// rest where its object stands, and moves as its own kind.
TEST(Rigidbodies, ABodyInTheObjectsOfOneThatLeftStartsAfresh) {
    for (bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        auto w = World(kBodyScene);
        w->Seconds(0.5);  // the crate is falling
        w->E().Remove(w->Find("Crate"));
        w->Frames(1);
        engine::GameObject& fresh = w->E().CreateObject("Fresh", w->Find("Floor")->Scene());
        fresh.transform.localPosition = {5, 3, 0};
        fresh.AddComponent<engine::Rigidbody>().SetKinematic(kinematic);
        fresh.AddComponent<engine::BoxCollider>();
        w->Frames(1);
        EXPECT_LT(glm::length(fresh.GetComponent<engine::Rigidbody>()->Velocity()), 0.5f);
        w->Seconds(3.0);
        EXPECT_NEAR(fresh.transform.Position().y, kinematic ? 3.0f : 0.5f, 0.05f);
    }
}

TEST(Rigidbodies, AVolumeBelongsToTheNearestBodyThatTakesPart) {
    auto w = World(R"({"objects": [{"name": "Body", "components": [{"type": "Rigidbody", "isKinematic": true}],
        "children": [{"name": "Arm", "components": [{"type": "BoxCollider"}], "children": [
            {"name": "Hand", "components": [{"type": "Rigidbody", "isKinematic": true},
                                            {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]}]}]},
        {"name": "Rock", "components": [{"type": "BoxCollider"}]}]})");
    auto owner = [&](const char* name) { return w->Find(name)->GetComponent<engine::BoxCollider>()->AttachedRigidbody(); };
    auto bodies = [&](const char* name) {
        std::vector<engine::Rigidbody*> out;
        w->Find(name)->GetComponentsInChildren(out);
        return out;
    };
    engine::Rigidbody* body = bodies("Body")[0];
    std::vector<engine::Rigidbody*> hand = bodies("Hand");
    EXPECT_EQ(owner("Arm"), body);
    EXPECT_EQ(owner("Hand"), hand[0]);
    EXPECT_EQ(owner("Rock"), nullptr);
    hand[0]->SetEnabled(false);  // the second one on the hand does not count
    w->Frames(1);
    EXPECT_EQ(owner("Hand"), body);
    body->SetEnabled(false);
    w->Frames(1);
    EXPECT_EQ(owner("Arm"), nullptr);
    EXPECT_EQ(owner("Hand"), nullptr);
    hand[0]->SetEnabled(true);
    w->Frames(1);
    EXPECT_EQ(owner("Hand"), hand[0]);
}

// A component that walks its object, as an agent does.
class Walker : public engine::Component {
public:
    bool MovesItsObject() const override { return true; }
};

// Placing anew only what joined must still catch a volume already placed that
// another change gives a body or takes out of the level. Each case changes the
// static box "Crate" (a member of the level, under "Shelf"), then lets an
// unrelated trigger join, and looks at where the box takes part.
TEST(Rigidbodies, AVolumeAlreadyPlacedIsPlacedAgainWhenItsChainChanges) {
    struct Case {
        const char* name;
        std::function<void(TestWorld&)> change;
        const char* body;  // the object whose Rigidbody the box moves with, or null
        bool leavesLevel;
    };

    auto rigidbodyOf = [](TestWorld& w, const char* name) { return w.Find(name)->GetComponent<engine::Rigidbody>(); };
    const Case cases[] = {
        {"nothing", [](TestWorld&) {}, nullptr, false},
        {"re-parented under a body", [](TestWorld& w) { w.Find("Crate")->SetParent(w.Find("Cart")); }, "Cart", true},
        {"a body joins its parent",
         [](TestWorld& w) { w.Find("Shelf")->AddComponent<engine::Rigidbody>().SetKinematic(true); }, "Shelf", true},
        {"a walker joins its parent", [](TestWorld& w) { w.Find("Shelf")->AddComponent<Walker>(); }, nullptr, true},
        {"re-parented under a walker", [](TestWorld& w) { w.Find("Crate")->SetParent(w.Find("Ghost")); }, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = World(R"({"objects": [
            {"name": "Cart", "position": [10, 0, 0], "components": [{"type": "Rigidbody", "isKinematic": true}]},
            {"name": "Ghost", "position": [-10, 0, 0], "components": [{"type": "NavAgent"}]},
            {"name": "Shelf", "children": [{"name": "Crate", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]}]}]})");
        w->Frames(1);
        uint64_t levelChanges = w->E().GetSystem<engine::PhysicsWorld>()->LevelChanges();
        c.change(*w);
        engine::GameObject& other = w->E().CreateObject("Other", w->Find("Crate")->Scene());
        other.transform.localPosition = {-20, 0, 0};
        other.AddComponent<engine::SphereCollider>().isTrigger = true;
        w->Frames(1);
        engine::Rigidbody* expected = c.body ? rigidbodyOf(*w, c.body) : nullptr;
        EXPECT_EQ(w->Find("Crate")->GetComponent<engine::BoxCollider>()->AttachedRigidbody(), expected);
        EXPECT_EQ(w->E().GetSystem<engine::PhysicsWorld>()->LevelChanges() != levelChanges, c.leavesLevel);
    }
}

TEST(Rigidbodies, ForcesActForOneStepOnly) {
    struct Case {
        engine::ForceMode mode;
        float amount;
        float expectedSpeed;  // upward speed right after the step, gravity off
    };
    const float dt = 1.0f / 60.0f;
    const Case cases[] = {{engine::ForceMode::Force, 600.0f, 600.0f / 2.0f * dt},
                          {engine::ForceMode::Impulse, 6.0f, 3.0f},
                          {engine::ForceMode::VelocityChange, 4.0f, 4.0f}};
    for (const Case& c : cases) {
        auto w = World(R"({"objects": [{"name": "Crate", "position": [0, 3, 0],
            "components": [{"type": "Rigidbody", "mass": 2, "useGravity": false}, {"type": "BoxCollider"}]}]})");
        auto* body = w->Find("Crate")->GetComponent<engine::Rigidbody>();
        body->AddForce({0, c.amount, 0}, c.mode);
        w->Frames(1);
        EXPECT_NEAR(body->Velocity().y, c.expectedSpeed, 1e-3f);
        w->Frames(5);
        EXPECT_NEAR(body->Velocity().y, c.expectedSpeed, 1e-3f);  // no further push
    }
}

TEST(Rigidbodies, KinematicFollowsItsObjectAndIgnoresForces) {
    auto w = World(kBodyScene);
    auto* body = w->Find("Crate")->GetComponent<engine::Rigidbody>();
    body->SetKinematic(true);
    float held = w->Find("Crate")->transform.Position().y;
    body->AddForce({0, 1000, 0}, engine::ForceMode::Impulse);
    w->Seconds(1.0);
    EXPECT_EQ(w->Find("Crate")->transform.Position().y, held);
    w->Find("Crate")->transform.localPosition = {4, 2, 0};
    w->Frames(1);
    auto hit = engine::Raycast(w->E(), {4, 10, 0}, {0, -1, 0}, kInf);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Crate");
    EXPECT_NEAR(hit->point.y, 2.5f, 1e-3f);
}

TEST(Rigidbodies, ARagdollGoesLimpAtOnceTakesOnePushAndLosesItsCollisions) {
    auto w = World(R"({"objects": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"name": "Ghost", "position": [0, 1, 0], "children": [
            {"name": "Hips", "components": [{"type": "Rigidbody", "isKinematic": true, "mass": 10}, {"type": "BoxCollider", "size": [0.4, 0.3, 0.3]}],
             "children": [{"name": "Head", "position": [0, 0.6, 0],
                           "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.15}]}]}]}]})");
    std::vector<engine::Rigidbody*> bodies;
    w->Find("Ghost")->GetComponentsInChildren(bodies);
    ASSERT_EQ(bodies.size(), 2u);
    w->Seconds(0.5);
    EXPECT_FLOAT_EQ(w->Find("Head")->transform.Position().y, 1.6f);
    for (auto* b : bodies) b->SetKinematic(false);
    w->Find("Hips")->GetComponent<engine::Rigidbody>()->AddForce({0, 6000, 0});
    w->Frames(1);
    EXPECT_GT(bodies[0]->Velocity().y, 5.0f);
    w->Seconds(3.0);
    // Both pieces fell to the floor (the head may rest on the hips); the child wrote its own world pose back.
    EXPECT_LT(w->Find("Hips")->transform.Position().y, 0.3f);
    EXPECT_LT(w->Find("Head")->transform.Position().y, 0.6f);
    for (auto* b : bodies) b->SetDetectCollisions(false);
    EXPECT_FALSE(engine::Raycast(w->E(), {0, 5, 0}, {0, -1, 0}, 4.9f));
}

}  // namespace
