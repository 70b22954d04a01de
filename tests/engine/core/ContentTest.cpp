// Content files: checked on load, errors name file, object path and field;
// templates, references and operations bound by name.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/BlockHeap.h"

#include "support/Probe.h"
#include "support/TestWorld.h"

namespace {

using test::Probe;
using test::TestWorld;

// Feeds small JSON scenes and templates, held as text in the tests, to the content loader and
// checks what comes out. Refused scenes run through a table of cases that compare the first error;
// accepted ones are started and their objects, references and hooks inspected. A further group
// follows template instances made ahead of use, where the order of Start, Frames and Instantiate
// matters: handing one out uses it up, and the next appears only after more frames. The rest check
// whole content folders with CheckAll, including templates that include each other.
struct BadCase {
    const char* what;
    const char* scene;
    const char* path;
    const char* field;
    const char* message;
};

// A scene whose one root has `depth` levels of single children below it.
const char* ChildrenChain(int depth) {
    // The table of cases keeps bare pointers, so the text must outlive this call. A map's entries
    // stay where they are when other depths are added, which keeps earlier pointers valid.
    static std::map<int, std::string> made;
    std::string& text = made[depth];
    if (text.empty()) {
        // The root counts as well: depth 2 opens three objects and closes three, each inside the
        // one before.
        for (int i = 0; i <= depth; ++i) text += R"({"name": "N", "children": [)";
        for (int i = 0; i <= depth; ++i) text += "]}";
        text = R"({"objects": [)" + text + "]}";
    }
    return text.c_str();
}

// A scene with one object whose template name is `length` letters long.
const char* LongTemplateName(size_t length) {
    // Static for the same reason as in ChildrenChain: the case holds only a pointer to the text.
    static const std::string text = R"({"objects": [{"name": "A", "template": ")" + std::string(length, 'x') + "\"}]}";
    return text.c_str();
}

class BadContent : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadContent, IsRefusedWithFilePathAndField) {
    const BadCase& c = GetParam();
    // The world is not started here, so that the scene can be asked for directly and its errors
    // collected in a list.
    TestWorld w({{"Main", c.scene}}, {}, test::RegisterProbe);
    std::vector<engine::ContentError> errors;
    EXPECT_EQ(w.E().GetContent().Scene("Main", errors), nullptr);
    ASSERT_FALSE(errors.empty());
    // Only the first error is compared, so a case should hold a single mistake or have the
    // expected one reported first.
    const engine::ContentError& e = errors.front();
    EXPECT_EQ(e.file, "scenes/Main.json");
    EXPECT_EQ(e.objectPath, c.path);
    EXPECT_EQ(e.field, c.field);
    EXPECT_NE(e.message.find(c.message), std::string::npos) << e.ToString();
    // The scene is not loaded and the game goes on.
    w.E().Scenes().LoadSingle(0);
    w.Frames(2);
    EXPECT_TRUE(w.E().Scenes().LoadedScenes().empty());
}

// Errors from reading the text itself have no object path or field, only a line. List items count
// from 0, so the 2 in ["a", 2] is item 1. The number cases sit at different limits: 1e400 is too
// big for a double and stops the parser, while -1e39 parses but is beyond a float. The layer
// 4294967296 is 2^32, which cut down to 32 bits would become 0, a valid layer, so it has to be
// refused before any narrowing.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadContent,
    ::testing::Values(
        BadCase{"unknown type", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
                "A/B", "Nope", "unknown component type"},
        BadCase{"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "cuont": 1}]}]})", "A",
                "Probe.cuont", "unknown field"},
        BadCase{"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "three"}]}]})", "A",
                "Probe.count", "expected an integer"},
        BadCase{"wrong list item", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "words": ["a", 2]}]}]})",
                "A", "Probe.words", "item 1"},
        BadCase{"dangling reference", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "Ghost"}]}]})",
                "A", "Probe.target", "no object 'Ghost'"},
        BadCase{"missing template", R"({"objects": [{"name": "A", "template": "Nothing"}]})", "A", "template",
                "no template"},
        BadCase{"template outside its folder", R"({"objects": [{"name": "A", "template": "../scenes/Main"}]})", "A",
                "template", "template name '../scenes/Main' leaves the templates folder"},
        BadCase{"template field outside its folder",
                R"({"objects": [{"name": "A", "components": [{"type": "Probe", "spawn": "../scenes/Main"}]}]})", "A",
                "Probe.spawn", "leaves the templates folder"},
        BadCase{"bad layer", R"({"objects": [{"name": "A", "layer": 40}]})", "A", "layer", "0 to 31"},
        BadCase{"nameless", R"({"objects": [{"tag": "X"}]})", "", "name", "needs a name"},
        BadCase{"syntax", "{\"objects\": [\n{\"name\": \"A\",,}]}", "", "", "line 2"},
        BadCase{"number beyond double", "{\"objects\": [\n{\"name\": \"A\", \"position\": [1e400, 0, 0]}]}", "", "",
                "line 2: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        BadCase{"number beyond float", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": -1e39}]}]})",
                "A", "Probe.speed", "at most 3.4e38"},
        BadCase{"children 10000 deep", ChildrenChain(10000), "", "", "line 1: nested deeper than 128 levels"},
        BadCase{"layer beyond int", R"({"objects": [{"name": "A", "layer": 4294967296}]})", "A", "layer",
                "expected an integer from"},
        BadCase{"scale 1e30", R"({"objects": [{"name": "Floor", "scale": [1e30, 1, 1e30]}]})", "Floor", "scale",
                "at most 1000"},
        BadCase{"position far away", R"({"objects": [{"name": "A", "position": [0, -1e9, 0]}]})", "A", "position",
                "within 100000"},
        BadCase{"nav cell size 0", R"({"objects": [{"name": "A", "components": [{"type": "NavMeshSettings", "cellSize": 0}]}]})",
                "A", "NavMeshSettings.cellSize", "from 0.05 to 5"},
        BadCase{"nav cell size 1e30", R"({"objects": [{"name": "A", "components": [{"type": "NavMeshSettings", "cellSize": 1e30}]}]})",
                "A", "NavMeshSettings.cellSize", "from 0.05 to 5"},
        BadCase{"nav slope", R"({"objects": [{"name": "A", "components": [{"type": "NavMeshSettings", "maxSlope": 400}]}]})",
                "A", "NavMeshSettings.maxSlope", "from 0 to 90"},
        BadCase{"unknown collider shape", R"({"objects": [{"name": "A", "components": [{"type": "MeshCollider", "mesh": "torus"}]}]})",
                "A", "MeshCollider.mesh", "unknown shape \"torus\""},
        BadCase{"template name of 300 letters", LongTemplateName(300), "A", "template", "no template named"}),
    [](const auto& info) {
        // Spaces are not allowed in test names, so they become underscores; the descriptions must
        // therefore stay unique and free of other punctuation.
        std::string n = info.param.what;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// Spawner stands before Box in the file yet refers to Box/Lid, so references can be bound only
// once the objects after them exist.
TEST(Content, CommentsTemplatesAndReferencesLoad) {
    TestWorld w({{"Main", R"(// a comment
        {"objects": [
          {"name": "Spawner", "components": [{"type": "Probe", "target": "Box/Lid", "count": 2, "speed": 1.5,
                                               "words": ["a", "b"]}]},
          {"name": "Box", "children": [{"name": "Lid"}]},
          {"name": "Copy", "template": "Thing", "position": [1, 0, 0]}]})"}},
                {{"Thing", R"({"objects": [{"name": "Thing", "tag": "T", "position": [0, 5, 0],
                     "components": [{"type": "Probe", "target": "Thing/Part"}],
                     "children": [{"name": "Part"}]}]})"}},
                test::RegisterProbe);
    w.Start();
    Probe* p = w.Find("Spawner")->GetComponent<Probe>();
    EXPECT_EQ(p->target.get(), w.Find("Lid"));
    EXPECT_EQ(p->count, 2);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_EQ(p->words, (std::vector<std::string>{"a", "b"}));
    // The instance keeps the template's tag and inner references, and takes its own position.
    engine::GameObject* copy = w.Find("Copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Tag(), "T");
    // The instance's position replaces the template's (0, 5, 0) as a whole; nothing is added, or y
    // would be 5.
    EXPECT_EQ(copy->transform.Position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(copy->GetComponent<Probe>()->target.get(), copy->FindChild("Part"));
    // Created at run time, twice: each copy refers to its own part.
    auto* a = w.E().Instantiate({"Thing"}, {0, 0, 9}, glm::quat(1, 0, 0, 0), "Mireva");
    // glm takes w first, so this quaternion means no rotation. With no name given, the copy keeps
    // the one from the template.
    auto* b = w.E().Instantiate({"Thing"}, {0, 0, 9}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Name(), "Mireva");
    EXPECT_EQ(b->Name(), "Thing");
    // The template writes this reference as Thing/Part, but this copy is called Mireva: the path
    // is followed by the template's own names, whatever the instance is called.
    EXPECT_EQ(a->GetComponent<Probe>()->target.get(), a->FindChild("Part"));
    EXPECT_EQ(b->GetComponent<Probe>()->target.get(), b->FindChild("Part"));
    EXPECT_EQ(w.E().Instantiate({"Missing"}, {}, glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_GE(w.Count("fault"), 1u);
}

// The game instantiates a template named by a field later, in some frame: it is
// read and checked while the scene loads, and one that fails faults only then.
TEST(Content, TemplatesNamedByFieldsAreReadWithTheSceneAndFaultWhenInstantiated) {
    // Thing and Broken are named only by spawn fields, so nothing in the scene itself creates
    // them.
    TestWorld w({{"Main", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "spawn": "Thing"}]},
                                          {"name": "B", "components": [{"type": "Probe", "spawn": "Broken"}]}]})"}},
                {{"Thing", R"({"objects": [{"name": "Thing"}]})"},
                 {"Broken", R"({"objects": [{"name": "Broken", "components": [{"type": "Nope"}]}]})"}},
                test::RegisterProbe);
    w.Start();
    w.Frames(2);  // Thing is made ready, Broken is not: its faults wait for its instantiation
    EXPECT_EQ(w.E().GetContent().Loaded().count("templates/Thing.json"), 1u);
    // Taken before any Instantiate, this shows that the error in Broken has stayed silent through
    // the load and two frames.
    EXPECT_EQ(w.Count("fault"), 0u);
    EXPECT_NE(w.E().Instantiate({"Thing"}, {}, glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(w.E().Instantiate({"Broken"}, {}, glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(w.Count("fault", {{"text", "template 'Broken' could not be instantiated"}}), 1u);
}

// Such a template is kept ready: an instance made ahead, unseen, in a frame that
// adds no objects, which Instantiate hands out as if it were made then.
TEST(Content, TemplatesNamedByFieldsAreMadeAheadAndHandedOutAsIfMadeThen) {
    TestWorld w({{"Main", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "spawn": "Thing"}]}]})"}},
                {{"Thing", R"({"objects": [{"name": "Thing", "tag": "T", "position": [0, 5, 0],
                     "components": [{"type": "Probe", "target": "Thing/Part", "count": 2}],
                     "children": [{"name": "Part", "components": [{"type": "Probe"}]}]}]})"}},
                test::RegisterProbe);
    w.Start();
    auto& journal = Probe::Journal();
    // The journal is shared by all probes, so the lines written during Start are dropped before
    // each stretch that is compared.
    journal.clear();
    w.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Update:A"})) << "the one made ready has no hooks yet";
    // Both figures are taken while an instance is already waiting. That the later ones are higher
    // by exactly 4, two copies of two objects, shows that the waiting one was neither listed nor
    // reported before it was handed out.
    const size_t listed = w.E().AllObjects().size(), created = w.Count("object_created");
    journal.clear();
    engine::GameObject* ready = w.E().Instantiate({"Thing"}, {0, 0, 9}, glm::quat(1, 0, 0, 0), "Copy");
    engine::GameObject* made = w.E().Instantiate({"Thing"}, {1, 0, 0}, glm::quat(1, 0, 0, 0));  // none ready now
    ASSERT_TRUE(ready && made);
    // Hooks run inside Instantiate, the parent's before the child's. The first line already says
    // Copy, so the new name is set before Awake runs.
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake:Copy", "OnEnable:Copy", "Awake:Part", "OnEnable:Part",
                                                 "Awake:Thing", "OnEnable:Thing", "Awake:Part", "OnEnable:Part"}));
    EXPECT_EQ(w.Count("object_created"), created + 4);
    ASSERT_EQ(w.E().AllObjects().size(), listed + 4);
    // The instance made ahead takes its place in the list at the moment it is handed out, right
    // after the older objects.
    EXPECT_EQ(w.E().AllObjects()[listed], ready);
    for (engine::GameObject* o : {ready, made}) {
        EXPECT_EQ(o->Tag(), "T");
        EXPECT_EQ(o->GetComponent<Probe>()->count, 2);
        EXPECT_EQ(o->GetComponent<Probe>()->target.get(), o->FindChild("Part"));
    }
    EXPECT_EQ(ready->transform.Position(), glm::vec3(0, 0, 9));
    EXPECT_EQ(made->transform.Position(), glm::vec3(1, 0, 0));
    // They take their steps in creation order, after the older objects.
    journal.clear();
    w.Frames(1);
    // Other hooks may write to the journal in this frame as well, so only lines that begin with
    // "Update:" are kept.
    std::vector<std::string> updates;
    for (const std::string& line : journal)
        if (line.rfind("Update:", 0) == 0) updates.push_back(line);
    EXPECT_EQ(updates, (std::vector<std::string>{"Update:A", "Update:Copy", "Update:Part", "Update:Thing", "Update:Part"}));
    // That frame added none: another one was made ready, a tree of its own.
    engine::GameObject* next = w.E().Instantiate({"Thing"}, {}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, ready);
    EXPECT_EQ(next->GetComponent<Probe>()->target.get(), next->FindChild("Part"));
}

// Counts the instances alive, to see when a template's instance is made.
struct Alive : engine::Component {
    // Counted by constructor and destructor, so it includes instances that are waiting and not yet
    // listed among the world's objects.
    static inline int count = 0;
    Alive() { ++count; }
    ~Alive() override { --count; }
};

// What content and play can see of a tree: names, tags, layers, activity, poses,
// components and their fields (references as the path of what they lead to).
std::string Describe(const engine::GameObject& o) {
    // Builds one line of text for the tree, children nested in brackets, so that two trees can be
    // compared as strings. What is not written here is not compared: a new Probe field needs to be
    // added.
    std::ostringstream out;
    const engine::Transform& t = o.transform;
    out << o.Name() << " tag " << o.Tag() << " layer " << o.Layer() << " active " << o.ActiveSelf() << "/"
        << o.ActiveInHierarchy() << " at " << t.localPosition.x << "," << t.localPosition.y << "," << t.localPosition.z
        << " scale " << t.localScale.x << " {";
    for (const auto& c : o.Components()) {
        out << " " << c->TypeName() << (c->Enabled() ? "" : " (off)");
        if (auto* p = dynamic_cast<const Probe*>(c.get())) {
            // A reference is written as a path because addresses differ between two equal trees.
            // The path includes the root's name, so trees to be compared must be named alike.
            out << " count " << p->count << " target " << (p->target.get() ? p->target.get()->Path() : "-") << " words";
            for (const std::string& w : p->words) out << " " << w;
        }
    }
    out << " } [";
    for (const engine::GameObject* child : o.Children()) out << " " << Describe(*child);
    out << " ]";
    return out.str();
}

// Where a tree's objects and components lie in memory.
void AddressesOf(const engine::GameObject& o, std::set<uintptr_t>& out) {
    // A set drops the order of the walk: two trees compare equal if they occupy the same
    // addresses, whichever part lies at which.
    out.insert(reinterpret_cast<uintptr_t>(&o));
    for (const auto& c : o.Components()) out.insert(reinterpret_cast<uintptr_t>(c.get()));
    for (const engine::GameObject* child : o.Children()) AddressesOf(*child, out);
}

// The first ready instance of a template is made while the scene that names it
// loads, with a spare whose memory the next one is made in. Once handed out and
// removed, an instance's memory serves the next, which is the same as one made
// afresh however its forerunner was changed.
TEST(Content, AReadyInstanceIsMadeWithTheSceneAndAgainInAFreshOnesLikeness) {
    TestWorld w({{"Main", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "spawn": "Thing"}]}]})"}},
                {{"Thing", R"({"objects": [{"name": "Thing", "tag": "T", "layer": 3, "position": [0, 5, 0],
                     "components": [{"type": "Probe", "target": "Thing/Part", "count": 2, "words": ["a", "bb"]},
                                    {"type": "Alive"}],
                     "children": [{"name": "Part", "scale": [2, 2, 2],
                                   "components": [{"type": "Alive"}, {"type": "Probe", "target": "Thing"}]}]}]})"}},
                [](engine::Registry& r) {
                    // Thing uses both component types, so both must be registered or the template
                    // would be refused.
                    test::RegisterProbe(r);
                    r.Add<Alive>("Alive");
                });
    w.Start();  // loads the scene, in one frame that adds objects
    // Each tree of Thing holds two Alive components, one on the root and one on Part, so 4 means
    // two whole trees.
    EXPECT_EQ(Alive::count, 4) << "the ready instance and its spare are made with the scene";
    const glm::quat none(1, 0, 0, 0);
    engine::GameObject* first = w.E().Instantiate({"Thing"}, {0, 0, 9}, none, "First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Alive::count, 4) << "handed out, not made; a spare waits with its memory";
    // Read after the handout, so that the comparison below covers only the making of the next
    // instance.
    const uint64_t seen = engine::BlockHeap::HeapBlocks();
    w.Frames(2);  // another is made ready, in the spare's memory
    EXPECT_EQ(engine::BlockHeap::HeapBlocks(), seen);
    // First has two and the new ready instance two. The spare is gone, as its memory now holds the
    // new one; had it stayed alive, this would be 6.
    EXPECT_EQ(Alive::count, 4);
    // Play changes the first every way content could see, then removes it.
    first->SetTag("Changed");
    // These changes touch what Describe prints, so anything carried over into the reused memory
    // would show up in the comparison at the end.
    first->SetLayer(7);
    first->transform.localScale = glm::vec3(4);
    Probe* probe = first->GetComponent<Probe>();
    probe->count = 40;
    probe->words.assign(20, "long enough to take a block of its own");
    probe->SetEnabled(false);
    first->FindChild("Part")->SetActive(false);
    std::set<uintptr_t> removedMemory;
    // The addresses have to be noted before Remove, since the tree is freed within the next
    // frames.
    AddressesOf(*first, removedMemory);
    w.E().Remove(first);
    w.Frames(2);  // removed, then freed
    // Hands out the instance that was waiting. With none left, the following frames have to make
    // another, and the memory freed by the first is there for it.
    ASSERT_NE(w.E().Instantiate({"Thing"}, {}, none), nullptr);
    const uint64_t blocks = engine::BlockHeap::HeapBlocks();
    w.Frames(2);  // the next is made in the first one's memory
    EXPECT_EQ(engine::BlockHeap::HeapBlocks(), blocks) << "made again with no new block";
    // First is destroyed by now, so the 4 are two in the instance just handed out and two in the
    // one waiting.
    EXPECT_EQ(Alive::count, 4) << "the second handed out and the third ready";
    engine::GameObject* again = w.E().Instantiate({"Thing"}, {1, 2, 3}, none, "Copy");
    // Same position and name as the other copy, because Describe prints both and the two texts
    // must differ in nothing.
    engine::GameObject* fresh = w.E().Instantiate({"Thing"}, {1, 2, 3}, none, "Copy");  // none ready: made now
    ASSERT_TRUE(again && fresh);
    // Only the second of the two calls built a tree: 4 + 2.
    EXPECT_EQ(Alive::count, 6);
    std::set<uintptr_t> againMemory;
    AddressesOf(*again, againMemory);
    // Six addresses on each side: two objects and their four components.
    EXPECT_EQ(againMemory, removedMemory);
    EXPECT_EQ(Describe(*again), Describe(*fresh));
    EXPECT_EQ(again->GetComponent<Probe>()->target.get(), again->FindChild("Part"));
    // The reference from Part back to its root must lead to this copy, not to the tree that lay in
    // the same memory before.
    EXPECT_EQ(again->FindChild("Part")->GetComponent<Probe>()->target.get(), again);
}

TEST(Content, OperationsAreBoundByNameWithTheirArgument) {
    TestWorld w({{"Main", R"({"objects": [{"name": "P", "components": [{"type": "Probe"}]}]})"}}, {},
                test::RegisterProbe);
    w.Start();
    Probe* p = w.Find("P")->GetComponent<Probe>();
    const engine::ComponentType* type = w.E().GetRegistry().Find("Probe");
    ASSERT_NE(type, nullptr);
    type->operations.at("Bump")(*p, {});
    type->operations.at("Add")(*p, 3);
    type->operations.at("Add")(*p, 2.9f);  // a slider's float reaches an int operation truncated
    // Bump adds 1 and the two Adds 3 and 2. Rounding 2.9 instead of cutting it off would give 7.
    EXPECT_EQ(p->count, 6);
    EXPECT_EQ(type->operations.count("Nothing"), 0u);
}

// Nothing is started here: CheckAll reads the files by itself. Two.json has no bad field; what
// breaks it is having two roots, as a template must have exactly one.
TEST(Content, CheckAllListsEveryBrokenFile) {
    TestWorld w({{"Good", R"({"objects": [{"name": "A"}]})"},
                 {"Bad", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})"}},
                {{"Two", R"({"objects": [{"name": "A"}, {"name": "B"}]})"}}, test::RegisterProbe);
    auto errors = w.E().GetContent().CheckAll();
    ASSERT_EQ(errors.size(), 2u);
    // Errors come with scenes before templates, and the tests below rely on the order too.
    EXPECT_EQ(errors[0].file, "scenes/Bad.json");
    EXPECT_EQ(errors[1].file, "templates/Two.json");
}

// A includes B, B includes A, C includes itself; D only uses A, so it is not on a cycle.
const TestWorld::Files kSelfIncluding = {
    {"A", R"({"objects": [{"name": "A", "children": [{"name": "Inner", "template": "B"}]}]})"},
    {"B", R"({"objects": [{"name": "B", "children": [{"name": "Back", "template": "A"}]}]})"},
    {"C", R"({"objects": [{"name": "C", "template": "C"}]})"},
    {"D", R"({"objects": [{"name": "D", "children": [{"name": "Part", "template": "A"}]}]})"}};

TEST(Content, CheckAllNamesTheChainOfATemplateThatIncludesItself) {
    // No component types are registered, since these templates hold only objects.
    TestWorld w({{"Main", R"({"objects": [{"name": "Ok"}]})"}}, kSelfIncluding);
    std::vector<std::string> lines;
    for (const auto& e : w.E().GetContent().CheckAll()) lines.push_back(e.ToString());
    // A cycle is reported once for each template on it, with the chain starting at the file being
    // checked. A and B therefore give two lines for the same loop.
    EXPECT_EQ(lines, (std::vector<std::string>{"templates/A.json: template includes itself: A -> B -> A",
                                               "templates/B.json: template includes itself: B -> A -> B",
                                               "templates/C.json: template includes itself: C -> C"}));
}

TEST(Content, InstantiatingATemplateThatIncludesItselfOrLeavesItsFolderIsAFault) {
    // Loop pulls in C while the scene loads, so that fault is there right after Start, and Ok is
    // still created.
    TestWorld w({{"Main", R"({"objects": [{"name": "Ok"}, {"name": "Loop", "template": "C"}]})"}}, kSelfIncluding);
    w.Start();
    EXPECT_EQ(w.Count("fault", {{"text", "templates/C.json: template includes itself: C -> C"}}), 1u);
    EXPECT_EQ(w.E().Instantiate({"A"}, {}, glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(w.Count("fault", {{"text", "templates/A.json: template includes itself: A -> B -> A"}}), 1u);
    // D is made without the part that would nest without end.
    engine::GameObject* d = w.E().Instantiate({"D"}, {}, glm::quat(1, 0, 0, 0));
    // Including a looping template does not refuse D itself: the object is made and only the child
    // that uses A is dropped.
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->Children().empty());
    EXPECT_EQ(w.E().Instantiate({"../scenes/Main"}, {}, glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(w.Count("fault", {{"text", "templates/../scenes/Main.json: template name '../scenes/Main' leaves the "
                                         "templates folder"}}),
              1u);
    // Counted at the end over the world's whole life, so it also shows that Loop and the refused
    // calls left no object behind.
    EXPECT_EQ(w.Count("object_created"), 2u) << "only Ok and D";
}

TEST(Content, CheckAllFindsMissingFilesAndBrokenControllers) {
    // The label Code is the counterexample: its font must give no error, or there would be five
    // lines instead of four.
    TestWorld w({{"Main", std::string(R"({"objects": [{"name": "Radio", "components": [
                     {"type": "AudioSource", "clip": "no_such_clip"},
                     {"type": "Animator", "controller": "no_such_controller"}]},
                     {"name": "Label", "components": [{"type": "Text", "font": "NoSuchFont"}]},
                     {"name": "Code", "components": [{"type": "Text", "font": "DejaVuSansMono"}]}]})")}});
    std::filesystem::create_directories(w.Dir() / "animations");
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before CheckAll reads it. No scene names this controller, so it is found by going through
    // the folder.
    std::ofstream(w.Dir() / "animations" / "broken.json") << R"({"parameters": 3})";
    auto errors = w.E().GetContent().CheckAll();
    std::vector<std::string> lines;
    for (const auto& e : errors) lines.push_back(e.ToString());
    // Stops here if the count is off, as the lines below index into the list.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "scenes/Main.json: object 'Radio': field 'AudioSource.clip': no file sounds/no_such_clip.wav or "
                        "sounds/no_such_clip.ogg");
    EXPECT_EQ(lines[1], "scenes/Main.json: object 'Radio': field 'Animator.controller': no file "
                        "animations/no_such_controller.json");
    EXPECT_EQ(lines[2], "scenes/Main.json: object 'Label': field 'Text.font': no file fonts/NoSuchFont.ttf");
    // Only the beginning is compared, up to the field at fault; the wording after it is left open.
    EXPECT_EQ(lines[3].rfind("animations/broken.json: parameters:", 0), 0u) << lines[3];
}

}  // namespace
