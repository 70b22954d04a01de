// Animator: parameters drive transitions, clips move the right parts in the
// objects' own axes, cross-fades, switching off, and faults for bad names
// and bad controller files; the game's own controllers in content/animations.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <glm/gtc/epsilon.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/BlockHeap.h"
#include "support/TestWorld.h"

namespace {

using engine::Animator;
using engine::EulerDegrees;
using test::TestWorld;

// Door and Leaf are both turned 90 degrees, so an offset applied along the parent's axes would
// land in a different place from one along the part's own. No hinge track names Knob, which shows
// that other parts are left alone.
const char* kDoorScene = R"({"objects": [
  {"name": "Door", "rotation": [0, 90, 0], "components": [{"type": "Animator", "controller": "hinge"}],
   "children": [{"name": "Leaf", "position": [0.5, 0, 0], "rotation": [0, 90, 0]}, {"name": "Knob", "position": [0.9, 1, 0]}]}
]})";

// Keys are offsets from the pose the scene gives the part, not absolute values. Shut has no tracks
// and so shows that rest pose. Open runs for 1 s and holds its end, while Spin loops and can be
// entered from any state over a blend of 0.5 s.
const char* kHinge = R"({
  "parameters": ["Abrir", "Rapido"],
  "defaultState": "Shut",
  "states": [
    {"name": "Shut"},
    {"name": "Open", "tracks": [
      {"target": "Leaf", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, -90, 0]]]},
      {"target": "Leaf", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 0, 2]]]}]},
    {"name": "Spin", "loop": true, "tracks": [
      {"target": "Leaf", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 4, 0]]]}]}
  ],
  "transitions": [
    {"from": "Shut", "to": "Open", "when": {"Abrir": true}},
    {"from": "*", "to": "Spin", "when": {"Rapido": true}, "blend": 0.5}
  ]
})";

// Call it before Start(), which reads the controllers along with the scene. The stream is a
// temporary, so the file is closed and complete when the function returns. Writing the same name
// again replaces the file.
void WriteController(TestWorld& w, const std::string& name, const std::string& text) {
    std::filesystem::create_directories(w.Dir() / "animations");
    std::ofstream(w.Dir() / "animations" / (name + ".json")) << text;
}

// Searches from the newest event back, and gives an empty string when there is no fault, so a
// search for expected text in it fails.
std::string LastFault(TestWorld& w) {
    for (auto it = w.Events().rbegin(); it != w.Events().rend(); ++it)
        if (it->value("kind", "") == "fault") return it->value("text", "");
    return "";
}

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-3f)); }
// A quaternion and its negative are the same rotation, hence the abs. The dot product is the
// cosine of half the angle between the two, so this limit allows about half a degree.
bool Near(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

// Starts a world with the door scene and the given controller already on disk, and keeps plain
// pointers to the parts the tests look at. They point into w and are good for as long as it holds
// those objects.
class AnimatorTest : public ::testing::Test {
protected:
    explicit AnimatorTest(const char* controller = kHinge) : w({{"Main", kDoorScene}}, {}) {
        WriteController(w, "hinge", controller);
        w.Start();
        door = w.Find("Door");
        leaf = &w.Find("Leaf")->transform;
        animator = door->GetComponent<Animator>();
    }
    size_t Faults() { return w.Count("fault"); }
    // The :: is needed because this member hides the free function of the same name.
    std::string LastFault() { return ::LastFault(w); }

    TestWorld w;
    engine::GameObject* door = nullptr;
    engine::Transform* leaf = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParameterDrivesTheTransitionAndTheClipMovesTheNamedChild) {
    EXPECT_EQ(animator->StateName(), "Shut");
    EXPECT_TRUE(Near(leaf->localPosition, {0.5f, 0.0f, 0.0f}));
    w.Seconds(1.0);
    EXPECT_EQ(animator->StateName(), "Shut") << "no parameter set, no transition";

    animator->SetBool("Abrir", true);
    EXPECT_TRUE(animator->GetBool("Abrir"));
    // Setting a parameter does not change the state by itself; the next step looks at the
    // transitions. That step counts as time 0 of the new clip, which is why the half second below
    // lands exactly on the middle of Open.
    w.Frames(1);
    EXPECT_EQ(animator->StateName(), "Open");
    EXPECT_EQ(w.Count("anim_state", {{"object", "Door"}, {"state", "Open"}}), 1u);

    w.Seconds(0.5);
    // Halfway: turned -45 degrees after its scene rotation, and moved 1 along its own +Z (world +X here).
    EXPECT_TRUE(Near(leaf->localRotation, EulerDegrees({0, 45, 0})));
    // The offset (0,0,1) is turned by the rest rotation of 90 degrees into (1,0,0) and added to
    // 0.5. Using the current 45 degrees instead would give about (1.21, 0, 0.71).
    EXPECT_TRUE(Near(leaf->localPosition, {1.5f, 0.0f, 0.0f})) << leaf->localPosition.x;
    EXPECT_TRUE(Near(w.Find("Knob")->transform.localPosition, {0.9f, 1.0f, 0.0f})) << "other parts stay put";
    EXPECT_TRUE(Near(door->transform.localRotation, EulerDegrees({0, 90, 0}))) << "the door itself stays put";

    w.Seconds(2.0);
    // The last key, -90, undoes the 90 of the scene, which leaves no rotation. The position ends
    // at 0.5 + 2 = 2.5.
    EXPECT_TRUE(Near(leaf->localRotation, glm::quat(1, 0, 0, 0))) << "a clip that does not loop holds its end";
    EXPECT_TRUE(Near(leaf->localPosition, {2.5f, 0.0f, 0.0f}));
    leaf->localPosition = {9.0f, 9.0f, 9.0f};  // moved by something else while the clip holds its end
    leaf->localRotation = EulerDegrees({30, 0, 0});
    w.Frames(1);
    EXPECT_TRUE(Near(leaf->localPosition, {2.5f, 0.0f, 0.0f})) << "the held pose is written again every step";
    EXPECT_TRUE(Near(leaf->localRotation, glm::quat(1, 0, 0, 0)));
    EXPECT_EQ(Faults(), 0u);
}

TEST_F(AnimatorTest, CrossFadesFromThePoseShownAndFreezesWhenSwitchedOff) {
    animator->SetBool("Abrir", true);
    w.Frames(1);
    w.Seconds(0.5);
    // Rapido stays on while Spin plays. If the transition from "*" fired again in each frame, the
    // blend would keep restarting and the half blended pose below would not be reached.
    animator->SetBool("Rapido", true);  // any state -> Spin, half a second of blend
    w.Frames(1);
    EXPECT_EQ(animator->StateName(), "Spin");
    // 15 frames are 0.25 s, half of the blend, and bring Spin a quarter of the way to 4, so to
    // (0,1,0). Open is held at the pose it showed when the blend began. The mix (0, 0.5, 0.5),
    // turned by the rest rotation, is (0.5, 0.5, 0), and with the rest position (1, 0.5, 0).
    w.Frames(15);
    // Half blended: position offset halfway between Open's (0,0,1) and Spin's (0,1,0),
    // rotation halfway back from -45 to Spin's rest.
    EXPECT_TRUE(Near(leaf->localPosition, {1.0f, 0.5f, 0.0f})) << leaf->localPosition.x << " " << leaf->localPosition.y;
    // Half of -45 is -22.5, and 90 - 22.5 = 67.5.
    EXPECT_TRUE(Near(leaf->localRotation, EulerDegrees({0, 67.5f, 0})));

    animator->SetEnabled(false);
    glm::vec3 frozen = leaf->localPosition;
    w.Seconds(1.0);
    // Compared exactly, because a disabled Animator must not write the pose at all, not even the
    // same one with new rounding.
    EXPECT_EQ(leaf->localPosition, frozen);
    animator->SetBool("Rapido", false);  // parameters still take values while off
    EXPECT_FALSE(animator->GetBool("Rapido"));
    animator->SetEnabled(true);
    // No transition leads out of Spin, so with Rapido off it carries on from where it stopped, and
    // three frames are enough to move the leaf.
    w.Frames(3);
    EXPECT_NE(leaf->localPosition, frozen);
    EXPECT_EQ(Faults(), 0u);
}

TEST_F(AnimatorTest, UnknownParameterIsOneFaultAndChangesNothing) {
    animator->SetBool("Abrir9", true);
    ASSERT_EQ(Faults(), 1u);
    EXPECT_NE(LastFault().find("Animator on Door"), std::string::npos) << LastFault();
    EXPECT_NE(LastFault().find("animations/hinge.json has no parameter \"Abrir9\""), std::string::npos) << LastFault();
    // Asking for an undeclared parameter answers false and is a fault of its own, which brings the
    // count to two. A controller that failed to load behaves differently: it is reported once,
    // whatever is called afterwards.
    EXPECT_FALSE(animator->GetBool("Cerrar"));
    EXPECT_EQ(Faults(), 2u);
    w.Frames(2);
    EXPECT_EQ(animator->StateName(), "Shut");
}

// Each state moves its own mix of parts and properties: a part's second property first
// named in a later state, two tracks of one state on the same property (the last one
// counts), a part the object lacks in two states (reported once), parts a state does not
// move back at rest.
TEST(AnimatorParts, EachStateMovesItsPartsAndAMissingOneIsReportedOnce) {
    TestWorld w({{"Main", kDoorScene}}, {});
    // Each track has a single key at 0, so its value holds from the first frame and the checks
    // need no timing. Wing is the part that Door lacks.
    WriteController(w, "hinge", R"({"parameters": ["Abrir"], "defaultState": "A", "states": [
        {"name": "A", "tracks": [{"target": "Wing", "property": "scale", "keys": [[0, [2, 2, 2]]]},
                                 {"target": "Leaf", "property": "scale", "keys": [[0, [3, 3, 3]]]},
                                 {"target": "Knob", "property": "position", "keys": [[0, [0, 1, 0]]]}]},
        {"name": "B", "tracks": [{"target": "Leaf", "property": "position", "keys": [[0, [0, 0, 1]]]},
                                 {"target": "Wing", "property": "position", "keys": [[0, [1, 1, 1]]]},
                                 {"target": "Knob", "property": "position", "keys": [[0, [0, 2, 0]]]},
                                 {"target": "Knob", "property": "position", "keys": [[0, [0, 5, 0]]]}]}],
      "transitions": [{"from": "A", "to": "B", "when": {"Abrir": true}}]})");
    w.Start();
    // The fault is there before B has been entered, and the count is still one after the switch to
    // B, whose Wing track moves another property.
    EXPECT_EQ(w.Count("fault"), 1u);
    EXPECT_NE(LastFault(w).find("moves \"Wing\""), std::string::npos) << LastFault(w);
    const engine::Transform& leaf = w.Find("Leaf")->transform;
    const engine::Transform& knob = w.Find("Knob")->transform;
    EXPECT_TRUE(Near(leaf.localScale, {3, 3, 3}));
    // A moves just the scale of Leaf, so its position must be the one from the scene even though B
    // has a track for it.
    EXPECT_TRUE(Near(leaf.localPosition, {0.5f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(knob.localPosition, {0.9f, 2.0f, 0.0f}));

    w.Find("Door")->GetComponent<Animator>()->SetBool("Abrir", true);
    w.Frames(2);
    EXPECT_TRUE(Near(leaf.localScale, {1, 1, 1})) << "not moved in B: back at rest";
    EXPECT_TRUE(Near(leaf.localPosition, {1.5f, 0.0f, 0.0f})) << leaf.localPosition.x << " " << leaf.localPosition.z;
    // Knob rests at y = 1 and the last track adds 5, giving 6. The first of the two tracks would
    // give 3, and both together 8.
    EXPECT_TRUE(Near(knob.localPosition, {0.9f, 6.0f, 0.0f})) << knob.localPosition.y;
    EXPECT_EQ(w.Count("fault"), 1u);
}

TEST(AnimationClips, SampleBetweenKeysAndLoopOrHold) {
    engine::AnimTrack track;
    track.keys = {{0.0f, {0, 0, 0}}, {1.0f, {10, 0, 0}}, {3.0f, {30, 0, 0}}};
    struct Case {
        engine::AnimCurve curve;
        float time, expected;
    };
    // Linear cases follow 10 per second, and times outside the keys take the value of the nearest
    // end. Smooth eases each pair of keys by 3u² - 2u³: at 0.25 that is 0.15625 of 10, or 1.5625.
    // At 1.5 the pair runs from 1 to 3, so u is again 0.25 and the result is 10 + 0.15625 * 20 =
    // 13.125.
    const Case cases[] = {
        {engine::AnimCurve::Linear, -1.0f, 0.0f},  {engine::AnimCurve::Linear, 0.5f, 5.0f},
        {engine::AnimCurve::Linear, 2.0f, 20.0f},  {engine::AnimCurve::Linear, 9.0f, 30.0f},
        {engine::AnimCurve::Smooth, 0.25f, 1.5625f}, {engine::AnimCurve::Smooth, 2.0f, 20.0f},
        {engine::AnimCurve::Smooth, 1.5f, 13.125f},
    };
    for (const Case& c : cases) {
        track.curve = c.curve;
        uint32_t segment = 0;
        EXPECT_FLOAT_EQ(track.Sample(c.time, segment).x, c.expected) << "at " << c.time;
    }
    engine::AnimState state;
    state.length = 2.0f;
    state.loop = true;
    // Looping leaves the remainder, 5.5 - 2 * 2 = 1.5, while holding stops at the length.
    EXPECT_FLOAT_EQ(state.ClipTime(5.5f), 1.5f);
    state.loop = false;
    EXPECT_FLOAT_EQ(state.ClipTime(5.5f), 2.0f);
    // A clip whose last key is at 0 has no length, and its time must then be 0.
    state.length = 0.0f;
    EXPECT_FLOAT_EQ(state.ClipTime(5.5f), 0.0f);
}

// The loop remainder has fmod's bits: at the edges of each round, over a long run of
// frames, and for times and lengths of every size.
TEST(AnimationClips, LoopRemainderHasTheBitsOfFmod) {
    // Bits are compared because == takes 0 and -0 as equal, and fmod keeps the sign of x even when
    // the result is zero.
    auto same = [](float x, float length) {
        const float expected = std::fmod(x, length), got = engine::LoopRemainder(x, length);
        return std::memcmp(&expected, &got, sizeof(float)) == 0;
    };
    const float lengths[] = {4.0f, 1.6f, 0.1f, 1.0f / 3.0f, 1e-6f, 3e5f};
    for (float length : lengths) {
        // Whole rounds, with the floats just below and above them tried in the loop, are where a
        // quotient rounded the wrong way would give a remainder off by a full length. From 2^23
        // rounds on, a float quotient has no bits left for a fraction, so the remainder cannot be
        // taken from it.
        const float edges[] = {0.0f, -0.0f, length, 2.0f * length, 3.0f * length, 1e4f * length, 0x1p23f * length, 0x1p24f * length,
                               0x1p25f * length, 0x1p40f * length};
        for (float edge : edges)
            for (float x : {edge, std::nextafter(edge, 0.0f), std::nextafter(edge, INFINITY)})
                EXPECT_TRUE(same(x, length)) << x << " mod " << length;
        // Adding 1/60 again and again gathers rounding error, so these are times as they arise in
        // play and not neat multiples. 100000 frames come to nearly 28 minutes.
        float elapsed = 0.0f;  // as an Animator adds up its frames
        for (int frame = 0; frame < 100000; ++frame, elapsed += 1.0f / 60.0f)
            if (!same(elapsed, length)) {
                ADD_FAILURE() << elapsed << " mod " << length << " at frame " << frame;
                break;
            }
    }
    // The seed is fixed, so a failing pair comes up again in the next run.
    std::mt19937 random(15);
    // Drawing bit patterns instead of values gives each exponent about the same share, so tiny,
    // denormal and huge numbers all turn up. The upper bound is the largest finite float; the next
    // pattern is infinity.
    std::uniform_int_distribution<uint32_t> bits(0, 0x7f7fffffu);  // every positive finite float
    for (int i = 0; i < 100000; ++i) {
        const float x = std::bit_cast<float>(bits(random)), length = std::bit_cast<float>(bits(random));
        if (length > 0.0f && !same(x, length)) {
            ADD_FAILURE() << x << " mod " << length;
            break;
        }
    }
    EXPECT_TRUE(same(-5.5f, 2.0f));
    // Only being NaN is asked for, as the bits of a NaN are not fixed.
    EXPECT_TRUE(std::isnan(engine::LoopRemainder(INFINITY, 2.0f)));
}

// A sample starts from the pair of keys found last: whatever that was, forward, back
// across the loop or out of range, it gives the bits of a search from the first key.
TEST(AnimationClips, SampleFromAnyKeptPairEqualsAFreshSearch) {
    engine::AnimTrack track;
    track.curve = engine::AnimCurve::Smooth;
    track.keys = {{0.0f, {0, 0, 0}}, {0.1f, {1, 2, 3}}, {0.25f, {-1, 0, 5}}, {1.0f, {4, 4, 4}}, {1.6f, {0, -2, 1}}};
    // Times before the first key, on keys, just past one, between keys and after the last one, so
    // each kept pair is tried against moves in both directions.
    const float times[] = {-1.0f, 0.0f, 0.05f, 0.1f, 0.1000001f, 0.2f, 0.25f, 0.9999f, 1.0f, 1.3f, 1.6f, 2.0f};
    for (float time : times)
        for (uint32_t kept : {0u, 1u, 2u, 3u, 4u, 5u, 99u}) {
            // Sample updates the index it is given, so both copies are set anew for each
            // comparison. Five keys make the pairs 0 to 3, which means that 4, 5 and 99 are not
            // pairs at all and must be recovered from.
            uint32_t fresh = 0, segment = kept;
            const glm::vec3 expected = track.Sample(time, fresh), got = track.Sample(time, segment);
            EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0) << "at " << time << " from pair " << kept;
        }
    uint32_t segment = 0;
    EXPECT_EQ(track.Sample(0.1f, segment), glm::vec3(1, 2, 3)) << "on a key, its value";
    // 0.625 is the middle of 0.25 and 1, where the smooth curve gives exactly one half: the mean
    // of (-1,0,5) and (4,4,4). The index left by the call above is reused here, as it would be in
    // play.
    EXPECT_EQ(track.Sample(0.625f, segment), glm::vec3(1.5f, 2.0f, 4.5f)) << "halfway, smoothed to half";
}

// Animators playing in step share their offsets, each with its own rest pose: the second
// object's poses are the bits it has when it plays alone, whatever the first one does.
struct InStep {
    const char* what;
    std::vector<std::pair<int, const char*>> first, second;  // (frame, parameter switched)
};

// GoogleTest finds this by its argument type and prints the description; without it a failing case
// would show the raw bytes of the struct.
void PrintTo(const InStep& c, std::ostream* out) { *out << c.what; }

class AnimatorsInStep : public ::testing::TestWithParam<InStep> {};

TEST_P(AnimatorsInStep, EachPosesAsItWouldAlone) {
    // Slow loops every 60 frames. Fast ends after 15 and then holds, and the blends take 15 frames
    // going in and 12 coming back. Tracks without a "target" move the object that has the
    // Animator, so a parent and its child are both posed.
    const char* beat = R"({
      "parameters": ["Fast"],
      "defaultState": "Slow",
      "states": [
        {"name": "Slow", "loop": true, "tracks": [
          {"target": "Part", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.5, [10, 200, -30]], [1, [0, 360, 0]]]},
          {"target": "Part", "property": "position", "curve": "smooth", "keys": [[0, [0, 0, 0]], [0.3, [0, 0.7, 0.1]], [1, [0, 0, 0]]]},
          {"property": "scale", "curve": "smooth", "keys": [[0, [1, 1, 1]], [0.1, [1.2, 1.1, 1]], [0.4, [0.9, 1, 1]], [1, [1, 1, 1]]]}]},
        {"name": "Fast", "tracks": [
          {"target": "Part", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.25, [0, -360, 45]]]},
          {"property": "scale", "keys": [[0, [1, 1, 1]], [0.25, [1.5, 1.5, 1.5]]]}]}
      ],
      "transitions": [
        {"from": "Slow", "to": "Fast", "when": {"Fast": true}, "blend": 0.25},
        {"from": "Fast", "to": "Slow", "when": {"Fast": false}, "blend": 0.2}
      ]
    })";
    const char* first = R"({"name": "First", "rotation": [0, 30, 0], "components": [{"type": "Animator", "controller": "beat"}],
        "children": [{"name": "Part", "position": [0.5, 0, 0], "rotation": [20, 0, 0]}]})";
    // Rest position, rotation and scale differ from those of First, so a pose copied from First
    // instead of built on Second's own rest would show at once.
    const char* second = R"({"name": "Second", "position": [4, 0, 0], "scale": [2, 2, 2], "components": [{"type": "Animator", "controller": "beat"}],
        "children": [{"name": "Part", "position": [0, 1, -1], "rotation": [0, -45, 10]}]})";
    // Second is made from the same text in both worlds, which makes the world with Second alone
    // the reference. First comes earlier in the shared scene.
    TestWorld both({{"Main", std::string(R"({"objects": [)") + first + "," + second + "]}"}}, {});
    TestWorld alone({{"Main", std::string(R"({"objects": [)") + second + "]}"}}, {});
    const InStep& c = GetParam();
    for (TestWorld* w : {&both, &alone}) {
        WriteController(*w, "beat", beat);
        w->Start();
    }
    // The std::string makes this a comparison of text; two char pointers would be compared by
    // address.
    auto play = [](TestWorld& w, const char* object, const std::vector<std::pair<int, const char*>>& script, int frame) {
        for (const auto& [at, value] : script)
            if (at == frame) w.Find(object)->GetComponent<Animator>()->SetBool("Fast", value == std::string("on"));
    };
    // Covers the whole local transform as integers, so a difference in the last bit or in the sign
    // of a zero counts.
    auto bits = [](engine::GameObject* object) {
        const engine::Transform& t = object->transform;
        std::array<float, 10> v{t.localPosition.x, t.localPosition.y, t.localPosition.z, t.localRotation.w,
                                t.localRotation.x, t.localRotation.y, t.localRotation.z, t.localScale.x,
                                t.localScale.y, t.localScale.z};
        return std::bit_cast<std::array<uint32_t, 10>>(v);
    };
    // 240 frames are four rounds of Slow and run well past the last switch, at frame 150.
    for (int frame = 0; frame < 240; ++frame) {
        play(both, "First", c.first, frame);
        play(both, "Second", c.second, frame);
        play(alone, "Second", c.second, frame);
        both.Frames(1);
        alone.Frames(1);
        for (const char* name : {"Second", "Part"}) {
            engine::GameObject* in = both.Find("Second");
            engine::GameObject* by = alone.Find("Second");
            // The shared world has two objects called Part, so the child is looked up below its
            // own Second.
            if (std::string(name) == "Part") in = in->FindChild("Part"), by = by->FindChild("Part");
            if (bits(in) != bits(by)) {
                ADD_FAILURE() << c.what << ": " << name << " differs at frame " << frame;
                // Stops at the first frame that differs, as the later ones would mostly repeat the
                // same failure.
                return;
            }
        }
    }
    EXPECT_EQ(both.Count("fault") + alone.Count("fault"), 0u);
}

// The frames are chosen against the 15 that Fast and the blend into it take. Switched on at 10 and
// 30 and off at 40, the first has reached Fast's end while the second is still blending, so they
// leave from different poses. Switched on at 10 and 20 and off at 60, both hold the end and leave
// from the same pose. Cases are named by index because the descriptions have spaces and commas,
// which test names cannot have.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorsInStep,
    ::testing::Values(InStep{"in step all along, different rest poses", {}, {}},
                      InStep{"the first blends away and back", {{30, "on"}, {90, "off"}}, {}},
                      InStep{"a parameter set on the second only", {}, {{45, "on"}, {150, "off"}}},
                      InStep{"both blend back in the same frame from different poses",
                             {{10, "on"}, {40, "off"}}, {{30, "on"}, {40, "off"}}},
                      InStep{"both blend in the same frame from the same pose", {{50, "on"}}, {{50, "on"}}},
                      InStep{"both back from the held end of a clip in the same frame",
                             {{10, "on"}, {60, "off"}}, {{20, "on"}, {60, "off"}}},
                      InStep{"both back from the held end of a clip, the second later",
                             {{10, "on"}, {60, "off"}}, {{20, "on"}, {70, "off"}}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The description doubles as the name of the test, so it must be unique and made of letters,
// digits and underscores.
struct BadController {
    const char* what;
    const char* text;  // null: no file at all
    // A part of the expected message; the object and the file are checked apart from it.
    const char* fault;
};

class BadControllers : public ::testing::TestWithParam<BadController> {};

TEST_P(BadControllers, AreOneFaultNamingFileAndPlaceAndLeaveTheObjectStill) {
    const BadController& c = GetParam();
    TestWorld w({{"Main", kDoorScene}}, {});
    if (c.text) WriteController(w, "hinge", c.text);
    w.Start();
    ASSERT_EQ(w.Count("fault"), 1u);
    std::string text = LastFault(w);
    EXPECT_NE(text.find("Animator on Door: "), std::string::npos) << text;
    EXPECT_NE(text.find("animations/hinge.json"), std::string::npos) << text;
    EXPECT_NE(text.find(c.fault), std::string::npos) << text;
    Animator* animator = w.Find("Door")->GetComponent<Animator>();
    // Using an Animator whose controller failed must do nothing and stay quiet. The parameter is
    // set on purpose, since the broken texts include ones that declare Abrir.
    animator->SetBool("Abrir", true);
    w.Frames(5);
    EXPECT_EQ(w.Count("fault"), 1u) << "reported once, not on every use";
    EXPECT_EQ(animator->StateName(), "");
}

// Apart from the missing file, each text has one mistake, so the expected message can name its
// exact place, with indexes counted from 0. The two large numbers fail at different stages: 1e400
// does not fit a double and is refused by the JSON parser, while 1e39 parses but is beyond the
// largest float, about 3.4e38, and is refused as part of a vector.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadControllers,
    ::testing::Values(
        BadController{"missing", nullptr, "no such animation controller"},
        BadController{"not_json", "{ \"parameters\": [", "not valid JSON"},
        BadController{"no_default", R"({"parameters": [], "states": [{"name": "Shut"}]})", "missing \"defaultState\""},
        BadController{"unknown_state",
                      R"({"parameters": ["Abrir"], "defaultState": "Shut", "states": [{"name": "Shut"}], "transitions": [{"from": "Shut", "to": "Nowhere", "when": {"Abrir": true}}]})",
                      "transitions[0].to: no state \"Nowhere\""},
        BadController{"bad_property",
                      R"({"parameters": [], "defaultState": "Shut", "states": [{"name": "Shut", "tracks": [{"property": "colour", "keys": [[0, [0, 0, 0]]]}]}]})",
                      "states[0].tracks[0].property: expected one of \"position\", \"rotation\", \"scale\""},
        BadController{"falling_keys",
                      R"({"parameters": [], "defaultState": "Shut", "states": [{"name": "Shut", "tracks": [{"property": "scale", "keys": [[1, [1, 1, 1]], [0.5, [2, 2, 2]]]}]}]})",
                      "states[0].tracks[0].keys[1]: key times must start at 0 or later and rise"},
        BadController{"undeclared_parameter",
                      R"({"parameters": ["Abrir"], "defaultState": "Shut", "states": [{"name": "Shut"}, {"name": "Open"}], "transitions": [{"from": "Shut", "to": "Open", "when": {"Cerrar": true}}]})",
                      "transitions[0].when.Cerrar: not a declared parameter"},
        BadController{"number_beyond_double",
                      R"({"parameters": [], "defaultState": "Shut", "states": [{"name": "Shut", "tracks": [{"property": "scale", "keys": [[1e400, [1, 1, 1]]]}]}]})",
                      "not valid JSON: line 1: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        BadController{"number_beyond_float",
                      R"({"parameters": [], "defaultState": "Shut", "states": [{"name": "Shut", "tracks": [{"property": "scale", "keys": [[0, [1e39, 1, 1]]]}]}]})",
                      "states[0].tracks[0].keys[0][1]: expected [x, y, z]"},
        BadController{"unknown_key",
                      R"({"parameters": [], "defaultState": "Shut", "states": [{"name": "Shut", "lop": true}]})",
                      "states[0].lop: unknown key"},
        BadController{"unknown_top_key", R"({"parameters": [], "defaultState": "Shut", "states": [{"name": "Shut"}], "transition": []})",
                      "transition: unknown key"}),
    [](const auto& info) { return std::string(info.param.what); });

// The controllers a scene and its templates name are read with the scene: an
// object shown or created later in play reads no file, and a broken controller
// is still reported then, by the Animator that uses it.
TEST(AnimatorLoading, ControllersAreReadWithTheSceneAndFaultWhenTheirObjectIsShown) {
    // All the Animators start inactive, so none has used its controller when the folder is
    // removed. FirstBell is there to name the template, which is how the scene leads to the "ring"
    // controller.
    const char* scene = R"({"objects": [{"name": "Hall", "children": [
      {"name": "Door", "active": false, "components": [{"type": "Animator", "controller": "hinge"}],
       "children": [{"name": "Leaf"}]},
      {"name": "Gate", "active": false, "components": [{"type": "Animator", "controller": "broken"}]},
      {"name": "FirstBell", "active": false, "template": "Bell"}]}]})";
    TestWorld w({{"Main", scene}},
                {{"Bell", R"({"objects": [{"name": "Bell", "components": [{"type": "Animator", "controller": "ring"}]}]})"}});
    WriteController(w, "hinge", kHinge);
    WriteController(w, "ring", R"({"parameters": [], "defaultState": "Still", "states": [{"name": "Still"}]})");
    WriteController(w, "broken", "{ \"parameters\": [");
    w.Start();
    // Must come after Start() and before anything is shown: from here on, a controller read late
    // would be a missing file and raise a fault.
    std::filesystem::remove_all(w.Dir() / "animations");
    ASSERT_EQ(w.Count("fault"), 0u) << "nothing is reported before its object is shown";

    engine::GameObject* hall = w.Find("Hall");
    hall->FindChild("Door")->SetActive(true);
    engine::GameObject* bell = w.E().Instantiate(engine::TemplateRef{"Bell"}, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(bell, nullptr);
    w.Frames(1);
    EXPECT_EQ(w.Count("fault"), 0u) << "read with the scene, not from the folder removed since";
    EXPECT_EQ(hall->FindChild("Door")->GetComponent<Animator>()->StateName(), "Shut");
    EXPECT_EQ(bell->GetComponent<Animator>()->StateName(), "Still");

    hall->FindChild("Gate")->SetActive(true);
    w.Frames(1);
    ASSERT_EQ(w.Count("fault"), 1u);
    std::string text = LastFault(w);
    // The fault gives the path from the root object, which tells apart objects of the same name;
    // for a root such as Door the path is just its name.
    EXPECT_NE(text.find("Animator on Hall/Gate: "), std::string::npos) << text;
    EXPECT_NE(text.find("animations/broken.json"), std::string::npos) << text;
    EXPECT_NE(text.find("not valid JSON"), std::string::npos) << text;
}

// Doors made from a template, opened and removed one after another: once the first has
// gone, one made again takes no new block from the C heap (its lists are in the blocks the
// removed one gave back), starts afresh in the default state with its parameters off, moves
// its own parts, and shows the same poses as the first at the same times.
TEST(AnimatorKeptMemory, OneMadeAgainTakesNoNewBlockStartsAfreshAndPosesAsTheFirst) {
    const char* door = R"({"objects": [{"name": "Door", "components": [{"type": "Animator", "controller": "hinge"}],
        "children": [{"name": "Leaf", "position": [0.5, 0, 0]}]}]})";
    // The inactive object names the template, so the controller is read with the scene and reading
    // it does not fall into the measured part.
    TestWorld w({{"Main", R"({"objects": [{"name": "Shown", "active": false, "template": "Door"}]})"}}, {{"Door", door}});
    WriteController(w, "hinge", kHinge);
    w.Start();
    struct Poses {
        std::string stateBefore, stateAfter;
        // Starts as true so that the early return, when no door could be made, fails the check
        // that the parameter is off.
        bool parameterBefore = true;
        glm::vec3 rest, halfway, open;
    };
    auto openAndRemove = [&] {
        Poses poses;
        engine::GameObject* made = w.E().Instantiate(engine::TemplateRef{"Door"}, {0, 0, 0}, glm::quat(1, 0, 0, 0));
        if (!made) return poses;
        engine::Transform& leaf = made->FindChild("Leaf")->transform;
        Animator* animator = made->GetComponent<Animator>();
        w.Frames(1);
        poses.stateBefore = animator->StateName();
        poses.parameterBefore = animator->GetBool("Abrir");
        poses.rest = leaf.localPosition;
        animator->SetBool("Abrir", true);
        w.Seconds(0.5);
        poses.halfway = leaf.localPosition;
        w.Seconds(1.0);
        poses.open = leaf.localPosition;
        poses.stateAfter = animator->StateName();
        w.E().Remove(made);
        // The second frame matters: without it the next door would be made before the removed one
        // had given its blocks back. The leaf and animator taken above must not be used from here
        // on, which is why the poses are copied out first.
        w.Frames(2);  // removed, then freed
        return poses;
    };
    const Poses first = openAndRemove();
    EXPECT_EQ(first.stateBefore, "Shut");
    EXPECT_FALSE(first.parameterBefore);
    EXPECT_TRUE(Near(first.rest, {0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(first.stateAfter, "Open");
    // This door has no rotation, so Open's offset of 2 stays on Z, where the turned leaf of the
    // other scene moves along X.
    EXPECT_TRUE(Near(first.open, {0.5f, 0.0f, 2.0f})) << first.open.x << " " << first.open.y << " " << first.open.z;
    // Counted after the first round, which may take new blocks; the three that follow must live on
    // what it gave back.
    const uint64_t blocks = engine::BlockHeap::HeapBlocks();
    for (int i = 0; i < 3; ++i) {
        const Poses again = openAndRemove();
        EXPECT_EQ(again.stateBefore, first.stateBefore) << "made again " << i + 1;
        EXPECT_EQ(again.parameterBefore, first.parameterBefore);
        // Exact equality is meant here: the same steps from the same start must give the same
        // floats.
        EXPECT_EQ(again.rest, first.rest);
        EXPECT_EQ(again.halfway, first.halfway);
        EXPECT_EQ(again.open, first.open);
        EXPECT_EQ(again.stateAfter, first.stateAfter);
    }
    EXPECT_EQ(engine::BlockHeap::HeapBlocks(), blocks) << "made again in kept memory, no new block";
    EXPECT_EQ(w.Count("fault"), 0u);
}

// --check-content finds what binding would fault on: a track moving a part
// that the object using the controller does not have.
TEST(Animator, CheckContentFindsTracksMovingPartsTheObjectLacks) {
    TestWorld w({{"Main", R"({"objects": [
        {"name": "Door", "components": [{"type": "Animator", "controller": "hinge"}], "children": [{"name": "Leaf"}]},
        {"name": "Gate", "components": [{"type": "Animator", "controller": "hinge"}], "children": [{"name": "Bar"}]}]})"}},
                {});
    WriteController(w, "hinge", kHinge);
    // Start() is not called, so the mistake has to be found in the content files alone, with no
    // Animator running.
    auto errors = w.E().GetContent().CheckAll();
    // Three tracks in two states of hinge move Leaf, yet Gate gets one error for it. Door has a
    // Leaf and gets none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(),
              "scenes/Main.json: object 'Gate': field 'Animator.controller': controller hinge moves \"Leaf\", "
              "which is not a descendant of this object");
}

}  // namespace
