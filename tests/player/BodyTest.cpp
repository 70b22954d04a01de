// The player body: walking by the joystick, looking by the touch field,
// the ±90° clamp, the on/off switch, mouseReset and the alive flag.
#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include "engine/fps/FirstPersonController.h"
#include "engine/ui/RectTransform.h"
#include "player/FPSPlayer.h"
#include "player/Player.h"
#include "shell/MasterWorld.h"

namespace {

using gametest::MasterWorld;

// The helpers look their objects up by name at each call and keep no pointers. Look input turns
// the view by 2 degrees per unit and full walking speed is 2 units a second; the expected numbers
// in the tests follow from these two rates.
struct Body : ::testing::Test {
    MasterWorld w;
    void SetUp() override { w.Play(); }
    engine::GameObject& P() { return w.Obj("Player"); }
    engine::GameObject& Head() { return w.Obj("Head"); }
    engine::FirstPersonController& Controller() { return w.Get<engine::FirstPersonController>("Player"); }
    engine::Input& In() { return w.E().GetInput(); }
    // Holds the joystick's finger at `offset` (pixels from its centre) for `seconds`.
    void Drag(glm::vec2 offset, double seconds) {
        glm::vec2 centre = w.Get<engine::RectTransform>("Joystick").ScreenRect().Center();
        In().PointerDown(1, centre);
        In().PointerMove(1, centre + offset);
        w.Seconds(seconds);
        In().PointerUp(1);
        // One more frame lets the release take effect, so what the caller measures next is a body
        // with a free stick.
        w.Frames(1);
    }
    // The body's heading in degrees, clockwise from +Z seen from above.
    float Heading() {
        glm::vec3 f = P().transform.Forward();
        // Swapping the usual arguments puts zero at +Z: a forward of (0, 0, 1) gives 0 and one of
        // (1, 0, 0) gives 90.
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // The camera's tilt about its horizontal axis, in degrees.
    float Pitch() {
        glm::quat q = Head().transform.localRotation;
        // For a turn about x alone, x is the sine and w the cosine of half the angle, so the
        // arctangent of their ratio is doubled. It holds only while the head's local rotation has
        // no other axis. Looking up comes out negative.
        return glm::degrees(2.0f * std::atan(q.x / q.w));
    }
};

TEST_F(Body, JoystickSetsTheWalkingSpeed) {
    float radius = w.Get<engine::RectTransform>("Joystick").ScreenRect().size.x / 2.0f;
    struct Case {
        glm::vec2 offset;  // in radii, screen y down
        float speedFraction;
    };
    // A finger at three radii is no faster than one at the rim, and (0.6, -0.8) has length 1, so a
    // diagonal also gets full speed. Half a radius gives half speed, 1 unit in the second.
    for (Case c : {Case{{0, -1}, 1.0f}, Case{{0, -3}, 1.0f}, Case{{0, -0.5f}, 0.5f}, Case{{0.6f, -0.8f}, 1.0f},
                   Case{{0, 0}, 0.0f}}) {
        // Read anew for each case, since the body carries on from where the last drag left it.
        glm::vec3 start = P().transform.Position();
        Drag(c.offset * radius, 1.0);
        float walked = glm::length(P().transform.Position() - start);
        EXPECT_NEAR(walked, 2.0f * c.speedFraction, 0.1f) << "offset " << c.offset.x << ", " << c.offset.y;
    }
    glm::vec3 rest = P().transform.Position();
    w.Seconds(0.5);
    EXPECT_EQ(P().transform.Position(), rest) << "released: standing still";
}

TEST_F(Body, UpOnTheStickWalksForwardAndRightStrafesRight) {
    In().SetMoveAxis({0.0f, 1.0f});
    w.Seconds(0.5);
    // Half a second at 2 units a second is 1 unit; 0.9 leaves room for the start.
    EXPECT_GT(P().transform.Position().z, 0.9f);
    In().SetMoveAxis({1.0f, 0.0f});
    w.Seconds(0.5);
    EXPECT_GT(P().transform.Position().x, 0.9f);
}

TEST_F(Body, LookTurnsOnlyWhileTheFieldMoves) {
    glm::quat body = P().transform.localRotation;
    w.Seconds(0.5);
    EXPECT_EQ(P().transform.localRotation, body) << "not pressed: no turn";
    glm::vec2 centre = w.Get<engine::RectTransform>("Touch").ScreenRect().Center();
    In().PointerDown(2, centre);
    // The press gets a frame of its own, so the move that follows is measured from a known finger
    // position.
    w.Frames(1);
    In().PointerMove(2, centre + glm::vec2(15.0f, 0.0f));
    w.Frames(1);
    EXPECT_NEAR(Heading(), 30.0f, 0.01f) << "15 px right at 2 deg/px";
    glm::quat turned = P().transform.localRotation;
    w.Frames(10);
    // Compared exactly: a held finger must add nothing at all, not merely little.
    EXPECT_EQ(P().transform.localRotation, turned) << "finger down but still: no turn";
    In().PointerUp(2);
    w.Frames(1);
}

TEST_F(Body, LookingUpOrDownStopsAtNinetyDegrees) {
    for (float drag : {5.0f, -5.0f}) {
        for (int i = 0; i < 20; ++i) {  // 200 degrees of drag
            // Each frame asks for 10 degrees, so the limit is reached well before the loop ends
            // and the rest of the drag pushes against it.
            In().AddLook({0.0f, drag});
            w.Frames(1);
        }
        EXPECT_NEAR(Head().transform.Forward().y, drag > 0 ? 1.0f : -1.0f, 1e-3f) << "dragging up looks up";
        EXPECT_NEAR(std::abs(Pitch()), 90.0f, 0.05f);
        // Ten degrees back from 90 must show as 80 at once. If the surplus drag were stored, this
        // step would be swallowed and the view would stay at the limit.
        In().AddLook({0.0f, -drag});
        w.Frames(1);
        EXPECT_NEAR(std::abs(Pitch()), 80.0f, 0.05f) << "comes straight back from the limit";
    }
}

TEST_F(Body, ASwitchedOffBodyKeepsPositionAndView) {
    w.Get<mireva::FPSPlayer>("MasterOBJ").ATCPlayer(false);
    EXPECT_EQ(w.Count("player_body", {{"on", false}}), 1u);
    EXPECT_FALSE(w.Get<mireva::FPSPlayer>("MasterOBJ").activo);
    // A copy, not a reference, so it still holds the old pose after the frames below.
    engine::Transform before = P().transform;
    In().SetMoveAxis({0.0f, 1.0f});
    // Both kinds of input are given, so position and rotation would each change if the body were
    // still on.
    In().AddLook({40.0f, 40.0f});
    w.Frames(30);
    EXPECT_EQ(P().transform.localPosition, before.localPosition);
    EXPECT_EQ(P().transform.localRotation, before.localRotation);
    EXPECT_EQ(Controller().RunAxis, glm::vec2(0.0f, 1.0f)) << "Control keeps writing its inputs";
    w.Get<mireva::FPSPlayer>("MasterOBJ").ATCPlayer(true);
    // No new input is needed: the move axis set above is still in force, so the body walks off
    // once it is on again.
    w.Frames(10);
    EXPECT_NE(P().transform.localPosition, before.localPosition);
}

TEST_F(Body, AScriptedTurnStaysOnlyAfterMouseReset) {
    // Without the reset the controller puts back the rotation it had kept, so the first pass ends
    // where it began and the second starts from the same heading.
    for (bool reset : {false, true}) {
        auto& body = w.Get<mireva::FPSPlayer>("MasterOBJ");
        glm::quat before = P().transform.localRotation;
        body.ATCPlayer(false);
        glm::quat scripted = glm::angleAxis(glm::radians(120.0f), glm::vec3(0, 1, 0)) * before;
        P().transform.localRotation = scripted;
        // Has to come after the scripted turn and before the switch-on, so that the controller
        // takes over the new rotation before it next writes its own.
        if (reset) Controller().mouseReset();
        body.ATCPlayer(true);
        w.Frames(1);
        EXPECT_EQ(P().transform.localRotation, reset ? scripted : before) << "mouseReset " << reset;
    }
}

TEST_F(Body, SmoothingEasesTowardsTheTarget) {
    Controller().mouseLook.smooth = true;
    // Asks for 60 degrees. At 5 times the frame time, the first frame covers about 60 x 5/60 = 5
    // degrees, between the two bounds below.
    In().AddLook({30.0f, 0.0f});
    w.Frames(1);
    float first = Heading();
    EXPECT_GT(first, 0.5f);
    EXPECT_LT(first, 10.0f) << "5 x frame time of the way";
    w.Seconds(2.0);
    EXPECT_NEAR(Heading(), 60.0f, 0.5f);
}

TEST_F(Body, FallsToTheFloorAndStaysOnIt) {
    Controller().TeleportTo({0.0f, 2.0f, 0.0f});
    w.Seconds(0.3);
    EXPECT_LT(P().transform.Position().y, 1.5f) << "gravity pulls";
    w.Seconds(1.0);
    EXPECT_NEAR(P().transform.Position().y, 0.0f, 0.05f);
    In().SetMoveAxis({0.0f, 1.0f});
    w.Seconds(1.0);
    EXPECT_NEAR(P().transform.Position().y, 0.0f, 0.05f) << "walking keeps it on the floor";
    // One second at 2 units a second from z 0, so the earlier fall has not moved the body forward.
    EXPECT_NEAR(P().transform.Position().z, 2.0f, 0.1f);
}

TEST_F(Body, ScenarioAimTurnsTheViewAndLookGoesOnFromThere) {
    glm::vec3 head = Head().transform.Position();
    // As far up as sideways, so the tilt is 45 degrees, negative by Pitch's sign, and +X is
    // heading 90.
    Controller().AimAt(head + glm::vec3(5.0f, 5.0f, 0.0f));
    w.Frames(1);
    EXPECT_NEAR(Heading(), 90.0f, 0.01f);
    EXPECT_NEAR(Pitch(), -45.0f, 0.01f);
    In().AddLook({5.0f, 0.0f});
    w.Frames(1);
    // 90 plus 5 x 2. A look that started from the old target would end at 10 instead, so aiming
    // has to move the target as well.
    EXPECT_NEAR(Heading(), 100.0f, 0.01f);
    Controller().TeleportTo({3.0f, 0.0f, 3.0f});
    // Read without stepping a frame: the teleport acts at once.
    EXPECT_EQ(P().transform.Position(), glm::vec3(3.0f, 0.0f, 3.0f));
}

TEST_F(Body, WithPhysicsDetailThePoseIsTracedOnceASecond) {
    w.Seconds(1.5);
    EXPECT_EQ(w.Count("player_pose"), 0u) << "only with --trace-physics";
    w.E().GetTrace().SetPhysicsDetail(true);
    // Equal x and z give yaw 45. From the feet, 4 up over about 7.07 across is some 29 degrees,
    // and less from a higher head, so the pitch is only asked to exceed 10.
    Controller().AimAt(P().transform.Position() + glm::vec3(5.0f, 4.0f, 5.0f));
    double desde = w.E().GetTime().time;
    w.Seconds(3.0);
    std::vector<nlohmann::json> poses;
    for (const auto& e : w.W().Events())
        if (e["kind"] == "player_pose") poses.push_back(e);
    ASSERT_EQ(poses.size(), 4u) << "now (1.5 s), then at 2, 3 and 4 s";
    // Poses fall on whole seconds of game time, not one second after the switch: from 1.5 the next
    // is at 2, give or take a frame.
    EXPECT_NEAR(poses[1]["t"].get<double>(), std::floor(desde) + 1.0, 1.0 / 60.0);
    EXPECT_NEAR(poses[2]["t"].get<double>() - poses[1]["t"].get<double>(), 1.0, 1e-6);
    const glm::vec3 p = P().transform.Position();
    // Can be exact because the body stands still between the last pose and now.
    EXPECT_EQ(poses.back()["position"], nlohmann::json({p.x, p.y, p.z}));
    EXPECT_NEAR(poses.back()["yaw"].get<double>(), Heading(), 0.01);
    EXPECT_NEAR(poses.back()["yaw"].get<double>(), 45.0, 0.5);
    EXPECT_NEAR(poses.back()["pitch"].get<double>(), -Pitch(), 0.01) << "up is positive";
    EXPECT_GT(poses.back()["pitch"].get<double>(), 10.0);
}

TEST(Player, AliveFlagFollowsCatchAndReset) {
    MasterWorld w;
    w.Play();
    auto& player = w.Get<mireva::Player>("Player");
    EXPECT_TRUE(player.vivo);
    EXPECT_EQ(player.FPSobj.get(), &w.Obj("Player"));
    // Set by hand so that the reset has something to clear.
    player.perseguido = true;
    player.JumpScare();
    EXPECT_FALSE(player.vivo);
    player.ResetearEstado();
    EXPECT_TRUE(player.vivo);
    EXPECT_FALSE(player.perseguido);
}

}  // namespace
