// A component kept for the lookups every frame answers as GetComponent does: for
// another object, for one given the component only later, and for an object made in
// the slot of one removed.
#include <gtest/gtest.h>

#include "shell/CachedComponent.h"
#include "support/TestWorld.h"

namespace {

using test::TestWorld;

struct Marca : engine::Component {};

TEST(CachedComponent, AnswersAsGetComponent) {
    TestWorld w(std::vector<std::pair<std::string, std::string>>{{"Main", R"({"objects": [{"name": "A"}]})"}});
    w.Start();
    engine::Engine& e = w.E();
    engine::GameObject& a = *w.Find("A");
    const engine::SceneId scene = a.Scene();
    engine::GameObject& b = e.CreateObject("B", scene);
    mireva::CachedComponent<Marca> cached;
    auto expectSame = [&](engine::GameObject* object, const char* when) {
        EXPECT_EQ(cached.Of(object), object ? object->GetComponent<Marca>() : nullptr) << when;
    };

    expectSame(nullptr, "no object");
    expectSame(&a, "an object without one");
    a.AddComponent<Marca>();
    expectSame(&a, "the same object, given one since");
    b.AddComponent<Marca>();
    expectSame(&b, "another object");
    expectSame(&a, "back to the first");

    // The object asked about last goes, and another takes its slot.
    e.Remove(&a);
    w.Frames(1);
    engine::GameObject& again = e.CreateObject("A", scene);
    expectSame(&again, "made in a removed one's place, without one");
    again.AddComponent<Marca>();
    expectSame(&again, "made in a removed one's place, given one");
}

}  // namespace
