// Object lifecycle, lookups, routines and removal as the game relies on them.
#include <gtest/gtest.h>

#include "support/Probe.h"
#include "support/TestWorld.h"

namespace {

using test::Probe;
using test::TestWorld;

// Builds small worlds from inline scene JSON, moves them on by frames or game seconds, and checks
// what the probes wrote into one journal and what the engine's lookups return. World() starts the
// world before handing it over, so the creation hooks of the scene are already journaled when a
// test body goes on. The journal is shared by every world in the process, so a test with two
// worlds reads the lines of both from it. Changes that take effect at a frame's end are checked
// once before and once after a call to Frames.
std::vector<std::string>& Journal() { return Probe::Journal(); }

// Returns copies in journal order, so a result stays valid after the journal is cleared. Searching
// backwards from position 0 can match only at the very start, which makes this a prefix test:
// "Done" keeps "Done:now" and drops "Update:A".
std::vector<std::string> Only(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& line : Journal())
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

class Lifecycle : public ::testing::Test {
protected:
    // The journal outlives each test, and the exact comparisons below would fail on lines left by
    // the test before.
    void SetUp() override { Journal().clear(); }
    // The scene text becomes the only scene, "Main", and RegisterProbe makes the "Probe" type
    // known to it. The world must outlive every object pointer a test takes from it.
    std::unique_ptr<TestWorld> World(const std::string& scene) {
        auto world = std::make_unique<TestWorld>(std::vector<std::pair<std::string, std::string>>{{"Main", scene}},
                                                 TestWorld::Files{}, test::RegisterProbe);
        world->Start();
        return world;
    }
    // Null when the object is not found and also when it has no Probe. The tests below ask only
    // for objects whose scene gives them one.
    static Probe* ProbeOf(TestWorld& w, const std::string& name) {
        auto* object = w.Find(name);
        return object ? object->GetComponent<Probe>() : nullptr;
    }
};

// A looks for the tag "Late" in its Start and finds B, which stands after it in the file. That
// works only because B was created before any Start ran; run object by object, A would not have
// found it.
TEST_F(Lifecycle, EverySetUpRunsAfterEveryCreationHookOfTheLoad) {
    auto w = World(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "lookFor": "Late"}]},
        {"name": "B", "tag": "Late", "components": [{"type": "Probe"}]}]})");
    std::vector<std::string> expected = {"Awake:A", "OnEnable:A", "Awake:B", "OnEnable:B",
                                         "Start:A", "Found:yes",  "Start:B", "Update:A", "Update:B"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(Lifecycle, LookupsNeverSeeInactiveObjects) {
    // Both carriers of "T" are hidden for different reasons: "Off" is inactive itself, while
    // "Child" is hidden only by its inactive parent.
    auto w = World(R"({"objects": [
        {"name": "Off", "tag": "T", "active": false},
        {"name": "Parent", "active": false, "children": [{"name": "Child", "tag": "T"}]},
        {"name": "On", "tag": "U"}]})");
    engine::Engine& e = w->E();
    EXPECT_EQ(e.FindWithTag("T"), nullptr);
    EXPECT_EQ(e.FindByName("Off"), nullptr);
    EXPECT_EQ(e.FindByName("Child"), nullptr);
    ASSERT_NE(e.FindByName("On"), nullptr);
    std::vector<engine::GameObject*> all;
    e.FindAllWithTag("T", all);
    EXPECT_TRUE(all.empty());
    // Switching off hides the object from lookups at once, with no frame in between.
    e.FindByName("On")->SetActive(false);
    EXPECT_EQ(e.FindWithTag("U"), nullptr);
}

// Finds by tag answer in creation order whatever came, went or was retagged since the load.
TEST_F(Lifecycle, TagLookupsKeepCreationOrderThroughRetaggingAndRemoval) {
    auto w = World(R"({"objects": [{"name": "A", "tag": "T"}, {"name": "B"}, {"name": "C", "tag": "T"}]})");
    engine::Engine& e = w->E();
    auto names = [&](std::string_view tag) {
        std::vector<engine::GameObject*> found;
        e.FindAllWithTag(tag, found);
        std::string joined;
        for (engine::GameObject* o : found) joined += o->Name();
        return joined;
    };
    // B was created between A and C, so it must slot in between them. Appending it when it is
    // tagged would give "ACBD".
    e.FindByName("B")->SetTag("T");
    e.CreateObject("D", e.Scenes().ActiveScene()).SetTag("T");
    EXPECT_EQ(names("T"), "ABCD");
    e.FindByName("C")->SetTag("U");
    EXPECT_EQ(names("T"), "ABD");
    EXPECT_EQ(names("U"), "C");
    e.Remove(e.FindByName("A"));
    EXPECT_EQ(e.FindWithTag("T"), e.FindByName("A"));  // removal takes effect at the end of the frame
    w->Frames(1);
    EXPECT_EQ(names("T"), "BD");
    EXPECT_EQ(e.FindWithTag("T")->Name(), "B");
    EXPECT_EQ(e.CountTagged("T"), 2u);
    // The remaining objects B, C and D carry "T", "U" and "T", so none is left for the untagged
    // lookup to return.
    EXPECT_EQ(names(engine::GameObject::kUntagged), "");
    EXPECT_EQ(names("Never"), "");
}

TEST_F(Lifecycle, InactiveObjectIsCreatedWhenFirstActivated) {
    auto w = World(R"({"objects": [{"name": "Later", "active": false, "components": [{"type": "Probe"}]},
                                   {"name": "Switch"}]})");
    EXPECT_TRUE(Only("Awake").empty());
    // An inactive object cannot be found by name; reach it through the directory of all objects.
    engine::GameObject* later = nullptr;
    for (auto* o : w->E().AllObjects())
        if (o->Name() == "Later") later = o;
    ASSERT_NE(later, nullptr);
    // Awake runs inside this call, while Start waits for the next frame. Code that activates an
    // object can't count on its Start having run.
    later->SetActive(true);
    EXPECT_EQ(Only("Awake"), std::vector<std::string>{"Awake:Later"});
    w->Frames(1);
    EXPECT_EQ(Only("Start"), std::vector<std::string>{"Start:Later"});
}

TEST_F(Lifecycle, WaitOfZeroOrLessActsInTheNextFrameNeverAtOnce) {
    auto w = World(R"({"objects": [{"name": "P", "components": [{"type": "Probe"}]}]})");
    Probe* p = ProbeOf(*w, "P");
    for (double seconds : {0.0, -1.0}) {
        // Emptied for each round, because the comparison below expects exactly one "Done" line.
        Journal().clear();
        p->After(seconds, "now");
        EXPECT_TRUE(Only("Done").empty()) << seconds;
        w->Frames(1);
        EXPECT_EQ(Only("Done"), std::vector<std::string>{"Done:now"}) << seconds;
    }
}

// After 0.4 seconds "half" has 0.1 left and "one" has 0.6. The stopped frames take nothing off
// either, so 0.1 more ends "half" at 0.5 and another 0.5 ends "one" at 1.0. The wait issued second
// ends first: due time decides, not the order of issue.
TEST_F(Lifecycle, WaitsRunOnGameTimeAndStandStillAtTimeScaleZero) {
    auto w = World(R"({"objects": [{"name": "P", "components": [{"type": "Probe"}]}]})");
    Probe* p = ProbeOf(*w, "P");
    p->After(1.0, "one");
    p->After(0.5, "half");
    w->Seconds(0.4);
    w->E().GetTime().timeScale = 0.0f;
    w->Frames(600);  // ten real seconds, no game time
    EXPECT_TRUE(Only("Done").empty());
    w->E().GetTime().timeScale = 1.0f;
    w->Seconds(0.1);
    EXPECT_EQ(Only("Done"), std::vector<std::string>{"Done:half"});
    w->Seconds(0.5);
    EXPECT_EQ(Only("Done"), (std::vector<std::string>{"Done:half", "Done:one"}));
}

TEST_F(Lifecycle, ArgumentsAreCapturedWhenIssued) {
    auto w = World(R"({"objects": [{"name": "P", "components": [{"type": "Probe"}]}]})");
    std::string label = "first";
    ProbeOf(*w, "P")->After(0.1, label);
    // Changed while the wait is still pending. A routine holding a reference to the caller's
    // string would journal "changed", so it has to own a copy.
    label = "changed";
    w->Seconds(0.2);
    EXPECT_EQ(Only("Done"), std::vector<std::string>{"Done:first"});
}

TEST_F(Lifecycle, RoutineDiesWithItsObjectAndNeverComesBack) {
    auto w = World(R"({"objects": [{"name": "Off", "components": [{"type": "Probe"}]},
                                   {"name": "Gone", "components": [{"type": "Probe"}]}]})");
    ProbeOf(*w, "Off")->After(0.5, "off");
    ProbeOf(*w, "Gone")->After(0.5, "gone");
    engine::GameObject* off = w->Find("Off");
    // Switching the object off ends its wait for good. The two seconds after it is switched on
    // again are far longer than the 0.5 asked, so a wait merely paused would show up as
    // "Done:off".
    off->SetActive(false);
    w->E().Remove(w->Find("Gone"));
    w->Frames(1);
    off->SetActive(true);
    w->Seconds(2.0);
    EXPECT_TRUE(Only("Done").empty());
    // The routines must be dropped, not just kept silent, or they would pile up as objects go.
    EXPECT_EQ(w->E().Routines().PendingCount(), 0u);
}

// Each engine keeps the frames of its routines: ended ones are reused, and one
// engine going away leaves the other's routines whole.
TEST_F(Lifecycle, RoutinesOfTwoEnginesOutliveEachOtherAndReuseTheirFrames) {
    const char* scene = R"({"objects": [{"name": "P", "components": [{"type": "Probe"}]}]})";
    auto kept = World(scene);
    auto gone = World(scene);
    for (int round = 0; round < 3; ++round) {
        ProbeOf(*kept, "P")->After(0.1, "kept" + std::to_string(round));
        // This world is given no frames, so three waits are still pending when it is destroyed
        // below. The other world's wait of 0.1 ends within each round's 0.2 seconds, which leaves
        // its frame free for the next round.
        ProbeOf(*gone, "P")->After(5.0, "gone");
        kept->Seconds(0.2);
    }
    gone.reset();
    ProbeOf(*kept, "P")->After(0.1, "last");
    kept->Seconds(0.2);
    EXPECT_EQ(Only("Done"), (std::vector<std::string>{"Done:kept0", "Done:kept1", "Done:kept2", "Done:last"}));
}

// Systems are found by their type in the engine they were added to, and only there.
TEST_F(Lifecycle, EachEngineFindsTheSystemsAddedToItOnly) {
    struct Tide : engine::System {};
    struct Moon : engine::System {};
    // Added to neither engine, so asking for it must give null even where other systems are
    // present.
    struct Never : engine::System {};
    const char* scene = R"({"objects": []})";
    auto sea = World(scene);
    auto sky = World(scene);
    Tide& tide = sea->E().AddSystem<Tide>();
    Moon& moon = sky->E().AddSystem<Moon>();
    EXPECT_EQ(sea->E().GetSystem<Tide>(), &tide);
    EXPECT_EQ(sky->E().GetSystem<Moon>(), &moon);
    EXPECT_EQ(sea->E().GetSystem<Moon>(), nullptr);
    EXPECT_EQ(sky->E().GetSystem<Tide>(), nullptr);
    EXPECT_EQ(sea->E().GetSystem<Never>(), nullptr);
}


// A lookup by type finds the first component that is one, in the order they were
// added: one of a derived type counts for its base, one of exactly the base after it does not win.
TEST_F(Lifecycle, ComponentLookupTakesTheFirstOfTheTypeOrDerivedFromIt) {
    struct Shape : engine::Component {};
    struct Round : Shape {};
    struct Mark final : engine::Component {};
    // Not a component itself. It can be found only through a component that also derives from it,
    // as Stone does.
    struct Heavy {
        virtual ~Heavy() = default;
    };
    struct Stone : engine::Component, Heavy {};
    auto w = World(R"({"objects": []})");
    engine::GameObject& o = w->E().CreateObject("O", w->E().Scenes().ActiveScene());
    // Round is added before the plain Shape, so the lookup for Shape must answer with it although
    // an exact Shape follows.
    Round& round = o.AddComponent<Round>();
    Shape& shape = o.AddComponent<Shape>();
    Mark& mark = o.AddComponent<Mark>();
    Stone& stone = o.AddComponent<Stone>();
    EXPECT_EQ(o.GetComponent<Shape>(), &round);
    EXPECT_EQ(o.GetComponent<Round>(), &round);
    EXPECT_EQ(o.GetComponent<Mark>(), &mark);
    // Heavy is the second base of Stone, so its part may lie at another address than the component
    // part. The lookup has to convert the pointer as the cast here does; returning the component's
    // address unchanged would be wrong.
    EXPECT_EQ(o.GetComponent<Heavy>(), static_cast<Heavy*>(&stone));
    EXPECT_EQ(o.GetComponent<Stone>(), &stone);
    std::vector<Shape*> shapes;
    o.GetComponentsInChildren(shapes);
    EXPECT_EQ(shapes, (std::vector<Shape*>{&round, &shape}));
    // The derived rule goes one way: an object with only a Shape has no Round.
    engine::GameObject& bare = w->E().CreateObject("Bare", w->E().Scenes().ActiveScene());
    bare.AddComponent<Shape>();
    EXPECT_EQ(bare.GetComponent<Round>(), nullptr);
    EXPECT_EQ(bare.GetComponent<Mark>(), nullptr);
}
TEST_F(Lifecycle, RemovalTakesEffectAtTheEndOfTheFrame) {
    auto w = World(R"({"objects": [{"name": "Doomed", "components": [{"type": "Probe"}]},
                                   {"name": "Child-owner", "children": [{"name": "Kid", "components": [{"type": "Probe"}]}]}]})");
    engine::GameObject* doomed = w->Find("Doomed");
    // Taken before the removal, because the handle can still be asked once the object is gone,
    // when the raw pointer must no longer be followed.
    engine::ObjectHandle handle = doomed->Handle();
    Journal().clear();
    w->E().Remove(doomed);
    EXPECT_EQ(w->E().FindByName("Doomed"), doomed);  // still there for the rest of the frame
    w->Frames(1);
    EXPECT_EQ(w->E().Resolve(handle), nullptr);
    EXPECT_EQ(Only("OnDestroy"), std::vector<std::string>{"OnDestroy:Doomed"});
    EXPECT_EQ(w->Count("object_removed", {{"name", "Doomed"}}), 1u);
    // Removing a parent removes its children; a second removal is harmless.
    engine::GameObject* owner = w->Find("Child-owner");
    w->E().Remove(owner);
    w->E().Remove(owner);
    w->Frames(1);
    EXPECT_EQ(w->Find("Kid"), nullptr);
    EXPECT_EQ(w->Count("object_removed", {{"name", "Kid"}}), 1u);
}

// Counts the instances alive, to see when removed objects are freed.
struct Counted : engine::Component {
    // One count for all worlds, so each expectation below relies on no other Counted being alive.
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};

// A removed tree is freed in the next frame that removes nothing, and a frame's
// removals wait no longer than the next frame's, however many frames remove.
TEST_F(Lifecycle, RemovedObjectsAreFreedAFrameLater) {
    auto w = World(R"({"objects": []})");
    // Each tree is a parent and a child with one Counted each, so one tree counts as 2. Only the
    // parent is passed to Remove; the child goes with it.
    auto make = [&](const char* name) {
        engine::GameObject& parent = w->E().CreateObject(name, w->E().Scenes().ActiveScene());
        parent.AddComponent<Counted>();
        w->E().CreateObject("Child", parent.Scene(), &parent).AddComponent<Counted>();
        return &parent;
    };
    w->E().Remove(make("Once"));
    w->Frames(1);
    EXPECT_EQ(Counted::alive, 2) << "kept through the frame that removed it";
    w->Frames(1);
    EXPECT_EQ(Counted::alive, 0);
    // From the second round on, the new tree raises the count to 4 and the frame frees the tree of
    // the round before, back to 2. A count that grew by 2 each round would mean steady removals
    // hold back the freeing.
    for (int frame = 0; frame < 4; ++frame) {
        w->E().Remove(make("EveryFrame"));
        w->Frames(1);
        EXPECT_EQ(Counted::alive, 2) << frame;
    }
    w->Frames(1);
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(Lifecycle, ReferencesResolveToNullOnceTheObjectIsRemoved) {
    // P names Q, which comes later in the file, so the reference must still resolve once both
    // exist.
    auto w = World(R"({"objects": [{"name": "P", "components": [{"type": "Probe", "target": "Q"}]}, {"name": "Q"}]})");
    Probe* p = ProbeOf(*w, "P");
    ASSERT_EQ(p->target.get(), w->Find("Q"));
    w->E().Remove(w->Find("Q"));
    w->Frames(1);
    EXPECT_EQ(p->target.get(), nullptr);
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPose) {
    auto w = World(R"({"objects": [{"name": "A", "position": [1, 2, 3], "rotation": [0, 90, 0]},
                                   {"name": "B", "position": [5, 0, 0]}]})");
    engine::GameObject* a = w->Find("A");
    engine::GameObject* b = w->Find("B");
    // A is moved and turned, so B's local pose has to be worked out anew to keep it at (5, 0, 0).
    // Keeping the local numbers would move it. The tolerance allows for rounding in the rotation.
    b->SetParent(a);
    EXPECT_NEAR(b->transform.Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(b->transform.Position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(b->transform.Position().z, 0.0f, 1e-5f);
    // B was not switched off itself; it is inactive through its new parent.
    a->SetActive(false);
    EXPECT_FALSE(b->ActiveInHierarchy());
}

TEST_F(Lifecycle, RandomRangeIsHalfOpenAndRepeatsWithTheSeed) {
    auto w = World(R"({"objects": []})");
    engine::Random& r = w->E().GetRandom();
    // The fixed seed makes the 200 draws the same on each run, so finding both 0 and 2 among them
    // does not depend on luck.
    r.Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) first.push_back(r.Range(0, 3));
    EXPECT_EQ(*std::min_element(first.begin(), first.end()), 0);
    EXPECT_EQ(*std::max_element(first.begin(), first.end()), 2);
    r.Seed(42);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(r.Range(0, 3), first[size_t(i)]);
    // An empty range gives its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
}

}  // namespace
