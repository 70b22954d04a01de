// The walking capsule against walls, steps, ramps, ledges and doors.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Raycast.h"
#include "support/TestWorld.h"

namespace {

using test::TestWorld;

// Walks its controller at a constant velocity, with gravity, the way a first-person body does.
class Walker : public engine::Component {
public:
    // Units per second, read from the scene. A y part would add to the fall in FixedUpdate.
    glm::vec3 velocity{0.0f};
    // Positive means downwards. It isn't a registered field, so each walker starts with 0.
    float fallSpeed = 0.0f;
    void FixedUpdate() override {
        // The object needs a CharacterController beside this component, since the result is used
        // without a null check. Course gives its walker both.
        auto* cc = gameObject().GetComponent<engine::CharacterController>();
        float dt = engine().GetTime().deltaTime;
        // The grounded answer comes from the moves made before this one. Landing drops the speed
        // gathered in the fall, and leaving the ground starts the next fall from 1, not 0.
        fallSpeed = cc->IsGrounded() ? 1.0f : fallSpeed + 9.81f * dt;  // a small push keeps it down
        // Move takes a displacement, so both parts are scaled by dt. Grounded at 60 steps a
        // second, the downward part is 1/60, about 0.017 a step.
        cc->Move(velocity * dt - glm::vec3(0, fallSpeed * dt, 0));
    }
};

// The field name must match the "velocity" key that Course writes, or the walker would not get its
// speed.
void RegisterWalker(engine::Registry& registry) { registry.Add<Walker>("Walker").Field("velocity", &Walker::velocity); }

// A floor at y = 0 and the given extra objects; the walker starts at `start`, feet on the floor.
std::unique_ptr<TestWorld> Course(const std::string& extra, glm::vec3 start, glm::vec3 velocity) {
    // snprintf cuts text that doesn't fit, which would leave broken JSON. Enlarge the buffer if
    // the walker's description grows much.
    char walker[512];
    std::snprintf(walker, sizeof walker, R"({"name": "Walker", "position": [%g, %g, %g], "components": [
        {"type": "CharacterController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0], "stepOffset": 0.3},
        {"type": "Walker", "velocity": [%g, %g, %g]}]})",
                  start.x, start.y, start.z, velocity.x, velocity.y, velocity.z);
    // `extra` holds whole objects separated by commas, with none at the end. The comma before the
    // walker is added only when there is something to separate. The floor reaches 20 from the
    // origin along x and z, so longer walks would leave it.
    std::string scene = R"({"objects": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},)" +
                        extra + (extra.empty() ? "" : ",") + walker + "]}";
    auto w = std::make_unique<TestWorld>(std::vector<std::pair<std::string, std::string>>{{"Main", scene}},
                                         TestWorld::Files{}, RegisterWalker);
    w->Start();
    return w;
}

// The capsule is 1.8 high with its centre at 0.9, so its lowest point is the object's own
// position.
glm::vec3 Feet(TestWorld& w) { return w.Find("Walker")->transform.Position(); }

TEST(CharacterController, WalksOnFlatGroundAndIsStoppedByAWall) {
    auto w = Course(R"({"name": "Wall", "position": [0, 1, 3], "components": [{"type": "BoxCollider", "size": [10, 2, 0.2]}]})",
                    {0, 0, 0}, {0, 0, 3});
    // Half a second at 3 a second gives 1.5, still short of the wall.
    w->Seconds(0.5);
    EXPECT_TRUE(w->Find("Walker")->GetComponent<engine::CharacterController>()->IsGrounded());
    EXPECT_NEAR(Feet(*w).z, 1.5f, 0.1f);
    EXPECT_NEAR(Feet(*w).y, 0.0f, 0.05f);
    w->Seconds(2.0);
    EXPECT_NEAR(Feet(*w).z, 3.0f - 0.1f - 0.4f, 0.03f);  // the wall's face minus the radius
    EXPECT_NEAR(Feet(*w).y, 0.0f, 0.05f);
}

TEST(CharacterController, IsPushedOutOfSolidsItStandsInButNotOutOfTriggers) {
    // The walker starts overlapping all three: the crate fills x 0 to 1 and the cart z -1 to 0.
    // After either push it still overlaps the other's range, so both are needed. One solid is
    // static and the other a kinematic body.
    auto w = Course(R"({"name": "Zone", "components": [{"type": "BoxCollider", "size": [10, 4, 10], "isTrigger": true}]},
                       {"name": "Crate", "position": [0.5, 0.5, 0], "components": [{"type": "BoxCollider"}]},
                       {"name": "Cart", "position": [0, 0.5, -0.5],
                        "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]})",
                    {0, 0, 0}, {0, 0, 0});
    w->Seconds(0.2);
    EXPECT_NEAR(Feet(*w).x, -0.4f, 0.02f) << "out of the crate, whose face is at x = 0";
    EXPECT_NEAR(Feet(*w).z, 0.4f, 0.02f) << "out of the cart, whose face is at z = 0";
    EXPECT_NEAR(Feet(*w).y, 0.0f, 0.05f);
}

TEST(CharacterController, SlidesAlongAWallItMeetsAtAnAngle) {
    auto w = Course(R"({"name": "Wall", "position": [0, 1, 3], "components": [{"type": "BoxCollider", "size": [10, 2, 0.2]}]})",
                    {0, 0, 0}, {1.5f, 0, 3});
    w->Seconds(2.0);
    EXPECT_NEAR(Feet(*w).z, 2.5f, 0.03f);
    // 1.5 a second for 2 seconds gives 3, and the wall reaches x = 5, so the walker is still in
    // front of it.
    EXPECT_NEAR(Feet(*w).x, 3.0f, 0.1f);  // the sideways part of the walk is kept
}

TEST(CharacterController, ClimbsStepsAndRampsUpToItsLimits) {
    struct Case {
        const char* what;
        std::string obstacle;
        // Otherwise the height the feet must have passed by the end of the walk.
        float minHeight;  // -1: blocked at the obstacle
    };
    // Both steps begin at z = 2. The ramps' centres are placed so that the middle of the lower end
    // lies at floor level: 1.5 - 3 * sin 30 = 0 at z = 1.4, and 2.6 - 3 * sin 60, about 0, at z =
    // 2.5.
    const Case cases[] = {
        {"a step lower than stepOffset", R"({"name": "Step", "position": [0, 0.125, 4], "components": [{"type": "BoxCollider", "size": [4, 0.25, 4]}]})", 0.2f},
        {"a step higher than stepOffset", R"({"name": "Step", "position": [0, 0.25, 4], "components": [{"type": "BoxCollider", "size": [4, 0.5, 4]}]})", -1.0f},
        {"a 30 degree ramp", R"({"name": "Ramp", "position": [0, 1.5, 4], "rotation": [-30, 0, 0], "components": [{"type": "BoxCollider", "size": [4, 0.1, 6]}]})", 0.8f},
        {"a 60 degree ramp", R"({"name": "Ramp", "position": [0, 2.6, 4], "rotation": [-60, 0, 0], "components": [{"type": "BoxCollider", "size": [4, 0.1, 6]}]})", -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = Course(c.obstacle, {0, 0, 0}, {0, 0, 2});
        // Open ground would allow 3 units. Blocked by the high step, the walker stops near 2 - 0.4
        // = 1.6, so the limits of 2.3 and 2.5 tell the outcomes apart.
        w->Seconds(1.5);
        if (c.minHeight < 0.0f) {
            EXPECT_LT(Feet(*w).z, 2.3f);
            EXPECT_LT(Feet(*w).y, 0.2f);
        } else {
            EXPECT_GT(Feet(*w).z, 2.5f);
            EXPECT_GT(Feet(*w).y, c.minHeight);
        }
    }
}

TEST(CharacterController, StaysOnTheGroundWalkingDownStepsAndFallsOffALedge) {
    auto w = Course(R"({"name": "Step", "position": [0, 0.1, -2.5], "components": [{"type": "BoxCollider", "size": [4, 0.2, 5]}]},
                       {"name": "Ledge", "position": [0, 3.5, 10], "components": [{"type": "BoxCollider", "size": [4, 1, 4]}]})",
                    {0, 0.2, -2}, {0, 0, 2});
    // Down the 0.2 step: never airborne.
    for (int i = 0; i < 90; ++i) {
        // The edge at z = 0 is reached after about 60 of the 90 frames. Checking each frame
        // catches even a single airborne one, which the final position would not show.
        w->Frames(1);
        EXPECT_TRUE(w->Find("Walker")->GetComponent<engine::CharacterController>()->IsGrounded()) << "frame " << i;
    }
    EXPECT_NEAR(Feet(*w).y, 0.0f, 0.05f);
    // Off the ledge: a fall under gravity onto the floor below.
    w->Find("Walker")->GetComponent<engine::CharacterController>()->Teleport({0, 4.0f, 10.0f});
    // Ten frames at 2 a second move it only to about z = 10.33, still on the ledge, which ends at
    // z = 12.
    w->Frames(10);
    EXPECT_NEAR(Feet(*w).y, 4.0f, 0.05f);
    w->Seconds(1.2);
    EXPECT_GT(Feet(*w).z, 12.0f);
    EXPECT_LT(Feet(*w).y, 3.7f);  // falling
    // Time enough to land, yet the walk ends near z = 16.7, before the floor does at z = 20.
    w->Seconds(2.0);
    EXPECT_NEAR(Feet(*w).y, 0.0f, 0.05f);
    EXPECT_TRUE(w->Find("Walker")->GetComponent<engine::CharacterController>()->IsGrounded());
}

TEST(CharacterController, ReportsTheNormalOfTheGroundItStandsOn) {
    const std::string ramp =
        R"({"name": "Ramp", "position": [0, 1.5, 4], "rotation": [-30, 0, 0], "components": [{"type": "BoxCollider", "size": [4, 0.1, 6]}]})";
    // The walker's round bottom rests on the step's edge, its centre beyond it.
    const std::string step =
        R"({"name": "Step", "position": [0, 0.125, 4], "components": [{"type": "BoxCollider", "size": [4, 0.25, 4]}]})";
    struct Case {
        const char* what;
        std::string extra;
        glm::vec3 start, velocity;
        bool grounded;
        // For the step's edge the surface's normal is wanted, not the contact's direction. The
        // centre is 0.2 short of the edge with a radius of 0.4, so a line from the edge to the
        // centre of the round bottom would lean 30 degrees.
        const char* surface;  // the object whose up is the expected normal; null: straight up
    };
    const Case cases[] = {
        {"on the floor", "", {0, 0, 0}, {0, 0, 2}, true, nullptr},
        {"on a 30 degree ramp", ramp, {0, 0, 0}, {0, 0, 2}, true, "Ramp"},
        {"on a step's edge", step, {0, 0.25f, 1.8f}, {0, 0, 0}, true, nullptr},
        {"in the air", "", {0, 3, 0}, {0, 0, 2}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = Course(c.extra, c.start, c.velocity);
        // Ninety frames bring the ramp walker to about z = 3, well onto the slope. Five frames
        // from a height of 3 are too few to reach the floor.
        w->Frames(c.grounded ? 90 : 5);
        auto* cc = w->Find("Walker")->GetComponent<engine::CharacterController>();
        ASSERT_EQ(cc->IsGrounded(), c.grounded);
        glm::vec3 expected = c.surface ? w->Find(c.surface)->transform.Up() : glm::vec3(0, 1, 0);
        glm::vec3 normal = cc->GroundNormal();
        EXPECT_NEAR(glm::distance(normal, expected), 0.0f, 1e-3f)
            << "normal " << normal.x << ", " << normal.y << ", " << normal.z;
    }
}

TEST(CharacterController, AShutDoorBlocksAndAnOpenDoorLetsThrough) {
    // The door turns on its hinge by its transform, the way an animation turns it.
    auto w = Course(R"({"name": "Hinge", "position": [-1, 0, 3], "children": [
                         {"name": "Door", "position": [1, 1, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 0.1]}]}]},
                       {"name": "WallL", "position": [-6, 1, 3], "components": [{"type": "BoxCollider", "size": [10, 2, 0.1]}]},
                       {"name": "WallR", "position": [6, 1, 3], "components": [{"type": "BoxCollider", "size": [10, 2, 0.1]}]})",
                    {0, 0, 0}, {0, 0, 2});
    // The walls meet the door at x = -1 and x = 1, leaving no gap. Its near face is at 2.95, so
    // the walker stops near 2.55.
    w->Seconds(2.0);
    EXPECT_LT(Feet(*w).z, 2.6f);
    // The turn swings the door's centre from (0, 1, 3) to (-1, 1, 4). It then lies along the
    // passage and leaves x from -0.95 to 1 free, enough for a capsule 0.8 wide.
    w->Find("Hinge")->transform.localRotation = engine::EulerDegrees({0, -90, 0});
    w->Seconds(2.0);
    EXPECT_GT(Feet(*w).z, 5.0f);
}

TEST(CharacterController, RaysHitTheCapsuleButNotFromInsideIt) {
    auto w = Course("", {0, 0, 0}, {0, 0, 0});
    auto hit = engine::Raycast(w->E(), {0, 1, -5}, {0, 0, 1}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Walker");
    // From z = -5 to the capsule's near side at z = -0.4.
    EXPECT_NEAR(hit->distance, 4.6f, 5e-3f);
    auto fromHead = engine::Raycast(w->E(), {0, 1.6f, 0}, {0, 0, 1}, 10.0f);
    // The message is evaluated only when the expectation fails, so the empty hit is not
    // dereferenced on success.
    EXPECT_FALSE(fromHead) << fromHead->object->Name();
}

// Standing still, a move repeats the last one; what changes around it still counts.
// The world is swept only for solids within a move's reach, however far it goes.
TEST(CharacterController, MeetsWhatComesStandingStillAndWhatIsAheadOfAFastMove) {
    {
        auto w = Course("", {0, 0, 0}, {0, 0, 0});
        w->Seconds(1.0);
        ASSERT_NEAR(Feet(*w).y, 0.0f, 0.05f);
        // The walker has been at rest for a while, so a repeated result that ignored the missing
        // floor would leave it hanging.
        w->Find("Floor")->SetActive(false);
        w->Seconds(0.5);
        EXPECT_LT(Feet(*w).y, -0.5f);
        EXPECT_FALSE(w->Find("Walker")->GetComponent<engine::CharacterController>()->IsGrounded());
    }
    {
        auto w = Course(R"({"name": "Cart", "position": [0, 0.5, -3],
                            "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]})",
                        {0, 0, 0}, {0, 0, 0});
        w->Seconds(1.0);
        // The tight tolerance shows that the later shift comes from the cart and not from drift.
        ASSERT_NEAR(Feet(*w).z, 0.0f, 1e-4f);
        w->Find("Cart")->transform.localPosition = {0, 0.5f, -0.5f};
        w->Seconds(0.2);
        EXPECT_NEAR(Feet(*w).z, 0.4f, 0.02f) << "out of the cart, whose face is at z = 0";
    }
    {
        // Unhindered, the walker would cover 30 units in the half second, far past a gate only 0.2
        // thick.
        auto w = Course(R"({"name": "Gate", "position": [0, 1, 6],
                            "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [10, 2, 0.2]}]})",
                        {0, 0, 0}, {0, 0, 60});  // a metre a step
        w->Seconds(0.5);
        EXPECT_NEAR(Feet(*w).z, 6.0f - 0.1f - 0.4f, 0.03f);  // the gate's face minus the radius
    }
}

TEST(CharacterController, TheSameInputTwiceGivesBitIdenticalPositions) {
    // Each run builds its own world, so the second inherits no state from the first.
    auto run = [] {
        auto w = Course(R"({"name": "Wall", "position": [1, 1, 3], "rotation": [0, 20, 0], "components": [{"type": "BoxCollider", "size": [6, 2, 0.2]}]},
                           {"name": "Step", "position": [-3, 0.1, 2], "components": [{"type": "BoxCollider", "size": [2, 0.2, 2]}]},
                           {"name": "Crate", "position": [2, 2, 1], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]})",
                        {0, 0, 0}, {-0.8f, 0, 2.5f});
        std::vector<glm::vec3> track;
        for (int i = 0; i < 240; ++i) {
            w->Frames(1);
            track.push_back(Feet(*w));
            // The falling crate is recorded too, so a difference in the simulated bodies shows
            // even if the walker's path agrees.
            track.push_back(w->Find("Crate")->transform.Position());
        }
        return track;
    };
    auto first = run(), second = run();
    // memcmp reads the first track's length from both, so the sizes must agree before it runs.
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: 0.0 and -0.0 would count as different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(glm::vec3)), 0);
}

}  // namespace
