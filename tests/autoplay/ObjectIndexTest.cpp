// The bot's index answers as the engine's own lookups do, through deactivation,
// removal, an object removed while another takes its slot in the same frame, and
// several coming and going at once.
#include <gtest/gtest.h>

#include "autoplay/ObjectIndex.h"
#include "support/TestWorld.h"

namespace {

using test::TestWorld;

void ExpectSameAsEngine(engine::Engine& e, const autoplay::ObjectIndex& index, const char* when) {
    for (const char* name : {"A", "B", "C", "D", "Nobody"}) {
        EXPECT_EQ(index.FindByName(name), e.FindByName(name)) << name << ", " << when;
        engine::GameObject* first = nullptr;
        for (engine::GameObject* o : e.AllObjects())
            if (!first && o->Name() == name) first = o;
        EXPECT_EQ(index.Known(name), first) << name << ", " << when;
    }
    for (const char* tag : {"Player", "Heart", "None"}) {
        EXPECT_EQ(index.FindWithTag(tag), e.FindWithTag(tag)) << tag << ", " << when;
        std::vector<engine::GameObject*> all;
        for (engine::GameObject* o : e.AllObjects())
            if (o->Tag() == tag) all.push_back(o);
        auto listed = index.AllWithTag(tag);
        EXPECT_EQ(std::vector<engine::GameObject*>(listed.begin(), listed.end()), all) << tag << ", " << when;
    }
}

TEST(ObjectIndex, AnswersAsTheEngineAfterObjectsComeGoAndHide) {
    TestWorld w(std::vector<std::pair<std::string, std::string>>{{"Main", R"({"objects": [
        {"name": "A", "tag": "Player"}, {"name": "B", "tag": "Heart"},
        {"name": "A", "tag": "Heart"}, {"name": "C", "tag": "Player"}]})"}});
    w.Start();
    engine::Engine& e = w.E();
    autoplay::ObjectIndex index;
    index.Refresh(e);
    ExpectSameAsEngine(e, index, "at the start");

    engine::GameObject* firstA = e.FindByName("A");
    firstA->SetActive(false);
    index.Refresh(e);
    ExpectSameAsEngine(e, index, "the first A hidden");

    // The newest removed and another made in the same frame: the list keeps its length.
    engine::SceneId scene = e.FindByName("B")->Scene();
    uint64_t version = index.Version();
    e.Remove(e.AllObjects().back());
    w.Frames(1);
    e.CreateObject("D", scene).SetTag("Player");
    index.Refresh(e);
    EXPECT_NE(index.Version(), version);
    ExpectSameAsEngine(e, index, "C gone, D made");

    e.Remove(e.FindByName("B"));
    w.Frames(1);
    index.Refresh(e);
    ExpectSameAsEngine(e, index, "B gone");

    // Several come and go at once: a new A ranks after those made before it.
    e.Remove(e.FindByName("D"));
    w.Frames(1);
    e.CreateObject("A", scene).SetTag("Heart");
    e.CreateObject("B", scene).SetTag("Player");
    index.Refresh(e);
    ExpectSameAsEngine(e, index, "D gone, A and B made");
    firstA->SetActive(true);
    index.Refresh(e);
    ExpectSameAsEngine(e, index, "the first A shown again");

    version = index.Version();
    w.Frames(1);
    index.Refresh(e);
    EXPECT_EQ(index.Version(), version) << "nothing came or went";
}

}  // namespace
