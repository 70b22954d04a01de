// The invariants the monkey checks: a small world that keeps every one of them,
// and each broken on its own, reported by name with its frame.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "monkey/InvariantChecker.h"
#include "shell/ATCObjs.h"
#include "support/TestWorld.h"
#include "world/Eventos.h"
#include "world/Inventario.h"

namespace {

// Creates one object more in its set-up while `leaking` is on: something that
// came through a restart.
bool leaking = false;
class Sobra : public engine::Component {
public:
    void Awake() override {
        // The extra object is given only a name and a scene, so it has no Sobra of its own and the
        // creation does not repeat itself.
        if (leaking) engine().CreateObject("Sobra", gameObject().Scene());
    }
};

// Two root objects: the restart count case relies on this, since one leaked object makes 3 against
// a fresh start's 2.
const char* kLaunch = R"({"objects": [
    {"name": "MasterOBJ", "tag": "Master", "components": [
        {"type": "Inventario"}, {"type": "Eventos"}, {"type": "Master", "player": "Player"}, {"type": "Sobra"}]},
    {"name": "Player", "position": [0, 1, 0]}]})";
// The level: the level start with its sections, and two corners of the building.
const char* kLevel = R"({"objects": [
    {"name": "InicioCarga", "components": [{"type": "ATCObjs", "patio": "Patio", "salonP1": "Salon", "piso2": "Piso2"}]},
    {"name": "Patio"}, {"name": "Salon"}, {"name": "Piso2"},
    {"name": "Esquina1", "position": [-10, 0, -10]}, {"name": "Esquina2", "position": [10, 4, 10]}]})";

// Brings a launch scene and an additive level into play while running the checker after each
// stepped frame. The corners span -10 to 10 in x and z and 0 to 4 in y, which is why the cases put
// the player at y -1.5 or x 12 to leave the building.
class Fixture {
public:
    Fixture()
        : world_({{"Launch", kLaunch}, {"Level", kLevel}}, {},
                 [](engine::Registry& r) { r.Add<Sobra>("Sobra"); }) {
        // Comes before the first load, so the flag left on by a leaking case cannot spoil the
        // baseline of the next fixture.
        leaking = false;
        // The first launch load, made with the same call that Restart uses; two restarts later the
        // checker is therefore at load 3.
        Frames(1, [&] { E().Scenes().LoadSingle(0); });
        E().Scenes().LoadAdditive("Level");
        Frames(2);
        LevelStart().SetAtc(1, true);  // play starts
        Frames(2);
    }
    engine::Engine& E() { return world_.E(); }
    // An active object by name.
    engine::GameObject& Obj(const char* name) { return *E().FindByName(name); }
    mireva::ATCObjs& LevelStart() { return *Obj("InicioCarga").GetComponent<mireva::ATCObjs>(); }
    template <class T>
    T& OnMaster() {
        // T has to be one of the components that kLaunch lists for MasterOBJ, because the result
        // is dereferenced directly.
        return *Obj("MasterOBJ").GetComponent<T>();
    }
    // Steps `n` frames, `before` ahead of the first, checking after each; the first break is kept.
    void Frames(int n, const std::function<void()>& before = {}) {
        if (before) before();
        for (int i = 0; i < n && !broken; ++i) {
            world_.Frames(1);
            // The loop ends as soon as this holds a value, so later frames, even those of a later
            // call, cannot replace the first break.
            broken = checker.AfterFrame(E());
        }
    }
    void Restart() { Frames(2, [&] { E().Scenes().LoadSingle(0); }); }

    InvariantChecker checker;
    std::optional<InvariantChecker::Broken> broken;

private:
    test::TestWorld world_;
};

TEST(InvariantChecker, EachInvariantFiresOnAWorldThatBreaksIt) {
    // Lives outside the table because the memory case captures it by reference and the block must
    // still be allocated when the checker runs.
    std::vector<char> held;
    const struct {
        const char* invariant;  // null: nothing broken
        std::function<void(Fixture&)> breakIt;
        const char* detail;
    } cases[] = {
        {nullptr, [](Fixture& f) { f.Restart(), f.Restart(), f.Restart(); }, ""},
        {"one section", [](Fixture& f) { f.LevelStart().patio.get()->SetActive(true); }, "2 sections active during play"},
        {"one section", [](Fixture& f) { f.LevelStart().SetAtc(1, false); },
         "0 sections active"},
        {"no negative counter", [](Fixture& f) { f.OnMaster<mireva::Inventario>().vhs = -1; }, "Inventario.vhs is negative: -1"},
        {"no negative counter", [](Fixture& f) { f.OnMaster<mireva::Inventario>().corazones = -2; }, "Inventario.corazones"},
        {"no negative counter", [](Fixture& f) { f.OnMaster<mireva::Eventos>().muertesAD = -1; }, "Eventos.muertesAD"},
        {"one Mireva",
         [](Fixture& f) {
             // The scenes have no object with this tag, so a single one would not be a breach; it
             // takes both to reach the count of 2.
             for (int i = 0; i < 2; ++i) f.E().CreateObject("Mireva", f.Obj("InicioCarga").Scene()).SetTag("Conejo");
         },
         "2 objects tagged \"Conejo\""},
        {"player in the building", [](Fixture& f) { f.Obj("Player").transform.SetPosition({0, -1.5f, 0}); },
         "below the level's lowest point"},
        {"player in the building", [](Fixture& f) { f.Obj("Player").transform.SetPosition({12, 1, 0}); },
         "outside the level's extent"},
        {"no content fault", [](Fixture& f) { f.E().Fault("no marker (pos)"); }, "1 content fault(s) with the shipped content"},
        {"restart count", [](Fixture& f) { leaking = true, f.Restart(); }, "loaded with 3 objects; a fresh start has 2"},
        {"memory flat",
         [&](Fixture& f) {
             f.Restart();
             // 8 MiB more than the allowed growth, taken between the second and the third launch
             // load, so the breach is reported at load 3.
             held.assign(InvariantChecker::kMemoryGrowthBytes + (8u << 20), 1);
             f.Restart();
         },
         "at launch load 3"},
    };
    for (const auto& c : cases) {
        Fixture f;
        // The world has to be whole before the case touches it, or the break found below could not
        // be put down to the case.
        ASSERT_FALSE(f.broken) << f.broken->ToString();
        uint64_t frame = f.E().GetTime().frame;
        c.breakIt(f);
        // For cases that restart, the checker has already run; if it found a break then, this call
        // steps no frame.
        f.Frames(2);
        if (!c.invariant) {
            EXPECT_FALSE(f.broken) << f.broken->ToString();
            EXPECT_EQ(f.checker.Restarts(), 3u);
            continue;
        }
        ASSERT_TRUE(f.broken) << c.invariant;
        EXPECT_EQ(f.broken->invariant, c.invariant);
        EXPECT_NE(f.broken->detail.find(c.detail), std::string::npos) << f.broken->detail;
        // The frame number was read before the break was caused, so the report has to carry a
        // later one.
        EXPECT_GT(f.broken->frame, frame);
        EXPECT_NE(f.broken->state.find("objects"), std::string::npos) << f.broken->state;
        // Clearing keeps the capacity; the shrink request is what lets the large block go.
        held.clear();
        held.shrink_to_fit();
    }
    // The flag is shared by the whole test program's copy of this file, so it is not left on.
    leaking = false;
}

}  // namespace
