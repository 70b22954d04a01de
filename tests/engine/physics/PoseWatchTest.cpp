// Telling whether a watched object moved: by value, as floats compare.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/PoseWatch.h"
#include "support/TestWorld.h"

namespace {

using test::TestWorld;

TEST(PoseWatch, AMoveIsAChangeOfValueNotOfBits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float before, after;
        bool moved;
    } cases[] = {
        {"the same", 1.0f, 1.0f, false},
        {"a zero's sign only", 0.0f, -0.0f, false},
        {"a little further", 1.0f, std::nextafter(1.0f, 2.0f), true},
        {"to NaN", 1.0f, nan, true},
        {"NaN kept, never equal to itself", nan, nan, true},
    };
    for (const Case& c : cases) {
        TestWorld w(std::vector<std::pair<std::string, std::string>>{
            {"Main", R"({"objects": [{"name": "Crate", "children": [{"name": "Lid"}]}]})"}});
        w.Start();
        engine::GameObject* lid = w.Find("Lid");
        engine::GameObject* crate = w.Find("Crate");
        crate->transform.localPosition.y = c.before;
        lid->transform.localScale.z = c.before;
        engine::PoseWatch watch;
        watch.Watch({lid}, w.E().Reparentings());
        crate->transform.localPosition.y = c.after;
        EXPECT_EQ(watch.AnyMoved(w.E().Reparentings()), c.moved) << c.what << ", the parent";
        EXPECT_EQ(watch.Moved(*lid), c.moved) << c.what << ", the parent";
        crate->transform.localPosition.y = c.before;
        lid->transform.localScale.z = c.after;
        EXPECT_EQ(watch.AnyMoved(w.E().Reparentings()), c.moved) << c.what << ", the object";
    }
}

// Watching again a list that starts as the last one did keeps those objects'
// entries: their ancestors stay watched, a move made before the second Watch
// is still noticed, the objects after them are watched with theirs, and an
// object re-parented since counts as moved.
TEST(PoseWatch, AListWatchedAgainWithMoreObjectsWatchesEveryChain) {
    struct Case {
        const char* what;
        const char* reparented;  // given the parent "Other" before the second Watch, if any
        const char* moved;       // moved after it, if any
        bool noticed;
        const char* movedBefore = nullptr;  // moved just before it, if any
    } cases[] = {
        {"nothing moves", nullptr, nullptr, false},
        {"the first object's parent", nullptr, "Shelf", true},
        {"the added object's parent", nullptr, "Cart", true},
        {"the first object's parent, before", nullptr, nullptr, true, "Shelf"},
        {"the first object re-parented", "Box", nullptr, true},
        {"the new parent of the added object", "Crate", "Other", true},
    };
    for (const Case& c : cases) {
        TestWorld w(std::vector<std::pair<std::string, std::string>>{{"Main", R"({"objects": [
            {"name": "Shelf", "children": [{"name": "Box"}]},
            {"name": "Cart", "children": [{"name": "Crate"}]},
            {"name": "Other"}]})"}});
        w.Start();
        engine::PoseWatch watch;
        watch.Watch({w.Find("Box")}, w.E().Reparentings());
        EXPECT_FALSE(watch.AnyMoved(w.E().Reparentings())) << c.what;
        if (c.reparented) w.Find(c.reparented)->SetParent(w.Find("Other"));
        if (c.movedBefore) w.Find(c.movedBefore)->transform.localPosition.x += 1.0f;
        watch.Watch({w.Find("Box"), w.Find("Crate")}, w.E().Reparentings());
        if (c.moved) w.Find(c.moved)->transform.localPosition.x += 1.0f;
        EXPECT_EQ(watch.AnyMoved(w.E().Reparentings()), c.noticed) << c.what;
    }
}

}  // namespace
