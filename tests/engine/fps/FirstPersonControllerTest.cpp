// The first-person body walking over flat ground, ramps and steps.
#include <gtest/gtest.h>

#include "engine/fps/FirstPersonController.h"
#include "engine/physics/CharacterController.h"
#include "support/TestWorld.h"

namespace {

using test::TestWorld;

// A floor at y = 0, the given extra objects, and a body at the origin facing +Z
// with walk speed 2.
struct Walk {
    // Owned here, so the references returned by Body() and Capsule() stay usable only while this
    // Walk lives.
    std::unique_ptr<TestWorld> w;

    // `extra` is one or more JSON objects without a trailing comma. The comma is added only when
    // it is non-empty, since an empty one would leave a stray comma in the array.
    explicit Walk(const std::string& extra) {
        std::string scene = R"({"objects": [
            {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},)" +
                            extra + (extra.empty() ? "" : ",") + R"(
            {"name": "Body", "components": [
                {"type": "CharacterController", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0], "stepOffset": 0.3},
                {"type": "FirstPersonController", "camera": "Body/Head", "walkSpeed": 2}],
             "children": [{"name": "Head", "position": [0, 1.6, 0]}]}]})";
        w = std::make_unique<TestWorld>(std::vector<std::pair<std::string, std::string>>{{"Main", scene}});
        w->Start();
        w->Seconds(0.2);  // settle on the floor
    }
    engine::FirstPersonController& Body() { return *w->Find("Body")->GetComponent<engine::FirstPersonController>(); }
    engine::CharacterController& Capsule() { return *w->Find("Body")->GetComponent<engine::CharacterController>(); }
    // The capsule is 1.8 high and centred 0.9 above the object, so the object's own position is
    // the bottom of the capsule.
    glm::vec3 Feet() { return w->Find("Body")->transform.Position(); }

    // Holds `input` for `seconds`; the number of frames that ended in the air.
    int Hold(glm::vec2 input, double seconds) {
        Body().RunAxis = input;
        int airborne = 0;
        // Sums the frame times; the 1e-9 slack keeps rounding in that sum from adding an extra
        // frame at the end.
        for (double t = 0.0; t < seconds - 1e-9; t += w->E().GetTime().deltaTime) {
            w->Frames(1);
            if (!Capsule().IsGrounded()) ++airborne;
        }
        // Without this reset the body would walk on in any frames run after the hold.
        Body().RunAxis = glm::vec2(0.0f);
        return airborne;
    }
};

TEST(FirstPersonController, WalksUpAndDownARampAtTheWalkingSpeedWithoutLeavingIt) {
    Walk walk(R"({"name": "Ramp", "position": [0, 1.5, 4], "rotation": [-30, 0, 0], "components": [{"type": "BoxCollider", "size": [4, 0.1, 6]}]})");
    // The ramp's low edge is near z = 1.4, so these 3 units end about 1.6 up its 6 unit length.
    // The next 2 up and 2 back down therefore stay on the ramp.
    walk.Hold({0, 1}, 1.5);  // onto the ramp
    glm::vec3 slope = glm::normalize(glm::vec3(0.0f, std::sin(glm::radians(30.0f)), std::cos(glm::radians(30.0f))));
    struct Leg {
        const char* what;
        float input;
    };
    for (Leg leg : {Leg{"up", 1.0f}, Leg{"down", -1.0f}}) {
        SCOPED_TRACE(leg.what);
        glm::vec3 start = walk.Feet();
        EXPECT_EQ(walk.Hold({0, leg.input}, 1.0), 0) << "frames in the air";
        glm::vec3 walked = walk.Feet() - start;
        EXPECT_NEAR(glm::length(walked), 2.0f, 0.05f) << "walking speed along the slope";
        // The sign tells up from down, which the length above cannot.
        EXPECT_NEAR(glm::dot(walked, slope), 2.0f * leg.input, 0.05f) << "straight along the slope";
    }
}

TEST(FirstPersonController, OnFlatGroundWalksLevelAtTheWalkingSpeed) {
    Walk walk("");
    // This input has length 1, so half a second at speed 2 gives one unit: 0.6 along X and 0.8
    // along Z.
    walk.Body().RunAxis = {0.6f, 0.8f};
    glm::vec3 step = walk.Body().Displacement(0.5f);
    EXPECT_EQ(step.y, 0.0f);
    EXPECT_NEAR(glm::distance(step, glm::vec3(0.6f, 0.0f, 0.8f)), 0.0f, 1e-6f) << "speed 2 for half a second";
    EXPECT_EQ(walk.Hold({0, 1}, 1.0), 0);
    EXPECT_NEAR(walk.Feet().z, 2.0f, 0.05f);
    EXPECT_NEAR(walk.Feet().y, 0.0f, 0.02f);
}

TEST(FirstPersonController, ClimbsAStepLowerThanStepOffset) {
    Walk walk(R"({"name": "Step", "position": [0, 0.125, 3], "components": [{"type": "BoxCollider", "size": [4, 0.25, 2]}]})");
    walk.Hold({0, 1}, 1.5);
    // The step spans z 2 to 4; a body stopped by its front face would stay short of 2.
    EXPECT_GT(walk.Feet().z, 2.5f);
    EXPECT_NEAR(walk.Feet().y, 0.25f, 0.03f);
    EXPECT_TRUE(walk.Capsule().IsGrounded());
}

}  // namespace
