// The flashlight keeps its world offset from the camera and its beam trails the view.
#include <gtest/gtest.h>

#include "antagonist/GhostWorld.h"
#include "engine/core/Engine.h"
#include "engine/fps/FirstPersonController.h"
#include "player/Linterna.h"

namespace {

using test::GhostWorld;
using test::GhostWorldSetup;

// The angle of the rotation leading from a to b. Normalising first keeps rounding in the product
// from distorting it.
float AngleDegrees(glm::quat a, glm::quat b) { return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))); }

TEST(Linterna, StaysAtItsOffsetAndTheBeamTrailsTheTurn) {
    GhostWorldSetup setup;
    setup.withGhost = false;
    setup.player = {0, 0, 0};
    GhostWorld w(setup);
    engine::GameObject& luz = w.Obj("Linterna");
    engine::GameObject& cam = w.Obj("MainCamera");
    glm::vec3 offset = luz.transform.Position() - cam.transform.Position();
    // Zeroed again after one frame, because the axes would otherwise go on turning the view: 45 at
    // 2 degrees per unit is a single step of 90.
    w.Player().GetComponent<engine::FirstPersonController>()->mouseLook.LookAxes = {45.0f, 0.0f};  // 90 degrees of yaw
    w.w.Frames(1);
    w.Player().GetComponent<engine::FirstPersonController>()->mouseLook.LookAxes = {0.0f, 0.0f};
    float vuelta = AngleDegrees(glm::quat(1, 0, 0, 0), cam.transform.Rotation());
    ASSERT_NEAR(vuelta, 90.0f, 0.5f);
    glm::vec3 now = luz.transform.Position() - cam.transform.Position();
    EXPECT_LT(glm::distance(now, offset), 1e-4f) << "the offset keeps its world direction";
    float atras = AngleDegrees(luz.transform.Rotation(), cam.transform.Rotation());
    // The beam closes 3/60 of the gap in a frame, so 90 x 0.95 = 85.5 degrees remain.
    EXPECT_NEAR(atras, 90.0f * (1.0f - 3.0f / 60.0f), 0.5f) << "one frame of a follow rate of 3";
    // After 180 more frames the gap has shrunk by 0.95 each time, to about 0.01 degrees.
    w.w.Seconds(3.0);
    EXPECT_LT(AngleDegrees(luz.transform.Rotation(), cam.transform.Rotation()), 0.5f);
}

}  // namespace
