// Lights and props: the switch turns on every light tagged "Focos", even in a
// section switched off, and gives the lamps their lit material; a turning prop
// freezes the player and turns at its speed to face as Mireva faces.
#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"
#include "world/Lamparas.h"
#include "world/Luces.h"
#include "world/Rotacion.h"

namespace {

using Scenes = std::vector<std::pair<std::string, std::string>>;

// As in the game: the switch's components come with the launch scene, the
// lights and lamps with the building, loaded after it.
const char* kMaster = R"({"objects": [
    {"name": "MasterOBJ", "tag": "Master", "components": [{"type": "Luces", "gs": "MasterOBJ"}, {"type": "Lamparas"}]}]})";
// Foco3 is off twice over, by its own flag and by its parent Salon. Two lamps share the name
// Lampara1 but carry different lit materials, which shows which of them a lookup by name reaches.
// The first one has a second material, "metal", that must survive the change.
const char* kBuilding = R"({"objects": [
    {"name": "Foco1", "tag": "Focos"},
    {"name": "Foco2", "tag": "Focos", "active": false},
    {"name": "Salon", "active": false, "children": [{"name": "Foco3", "tag": "Focos", "active": false}]},
    {"name": "Lampara1", "tag": "Lamparas", "components": [
        {"type": "MeshRenderer", "materials": [{"color": [0.5, 0.5, 0.5, 1]}, {"texture": "metal"}]},
        {"type": "SetMaterial", "SetMat": {"emissive": [1, 1, 0.9]}}]},
    {"name": "Lampara2", "tag": "Lamparas", "components": [
        {"type": "MeshRenderer"}, {"type": "SetMaterial", "SetMat": {"emissive": [0, 1, 0]}}]},
    {"name": "Lampara1", "tag": "Lamparas", "components": [
        {"type": "MeshRenderer"}, {"type": "SetMaterial", "SetMat": {"emissive": [1, 0, 0]}}]}
]})";

const Scenes kGame = {{"Launch", kMaster}, {"Building", kBuilding}};

// Start comes first because the building is added to a running launch scene. A frame then passes
// before a test looks for the building's lights and lamps.
void LoadBuilding(test::TestWorld& w) {
    w.Start();
    w.E().Scenes().LoadAdditive("Building");
    w.Frames(1);
}

// Every object of that name, active or not, in creation order.
std::vector<engine::GameObject*> Named(test::TestWorld& w, const std::string& name) {
    // A lookup by name yields one object, while the tests need both lamps called Lampara1 and a
    // light that is still inactive.
    std::vector<engine::GameObject*> found;
    for (auto* object : w.E().AllObjects())
        if (object->Name() == name) found.push_back(object);
    return found;
}

const engine::Material& Drawn(engine::GameObject* lamp) {
    return lamp->GetComponent<engine::MeshRenderer>()->DrawnMaterial();
}

TEST(Luces, TheSwitchTurnsOnEveryLightAndLightsTheLamps) {
    test::TestWorld w(kGame);
    LoadBuilding(w);
    w.Find("MasterOBJ")->GetComponent<mireva::Luces>()->EventoLuces(true);
    w.Frames(1);
    EXPECT_TRUE(w.Find("Foco2")->ActiveSelf());
    // ActiveSelf reads the light's own flag, which is what the switch sets, whatever the state of
    // the parent section.
    EXPECT_TRUE(Named(w, "Foco3")[0]->ActiveSelf()) << "a light of a section switched off is switched on too";
    EXPECT_EQ(w.Count("light", {{"on", true}, {"name", "Foco3"}}), 1u);

    auto lamps = Named(w, "Lampara1");
    ASSERT_EQ(lamps.size(), 2u);
    auto* first = lamps[0];
    EXPECT_EQ(Drawn(first).emissive, glm::vec3(1, 1, 0.9f));
    EXPECT_EQ(first->GetComponent<engine::MeshRenderer>()->GetMaterial(1).texture, "metal") << "the others are kept";
    EXPECT_EQ(Drawn(w.Find("Lampara2")).emissive, glm::vec3(0, 1, 0));
    // The second Lampara1 has a red lit material of its own, so a zero here means the change did
    // not reach it. Both lamps of that name lead to the first one, hence the two light events
    // below.
    EXPECT_EQ(Drawn(lamps[1]).emissive, glm::vec3(0)) << "only the first of a name changes";
    EXPECT_EQ(w.Count("light", {{"name", "Lampara1"}}), 2u) << "once per lamp of that name";
    EXPECT_EQ(w.Count("fault"), 0u);
}

TEST(Luces, LaterSwitchesReuseTheFirstList) {
    test::TestWorld w(kGame);
    LoadBuilding(w);
    auto* luces = w.Find("MasterOBJ")->GetComponent<mireva::Luces>();
    luces->EventoLuces(true);
    luces->EventoLuces(false);
    EXPECT_FALSE(Named(w, "Foco1")[0]->ActiveSelf());
    // Lampara2 declares no material of its own, so going back to it means an emission of zero.
    EXPECT_EQ(Drawn(w.Find("Lampara2")).emissive, glm::vec3(0)) << "switched off: the lamp's own material back";
    // Three after two switches: a second gathering added to the first would have left six.
    EXPECT_EQ(luces->Focos.size(), 3u);
}

// The lists' room is made when the building loads, so that the first switch
// allocates nothing; what they hold is still gathered at the first switch.
TEST(Luces, TheBuildingsLoadMakesRoomForTheListsTheFirstSwitchFills) {
    // The second pass adds a light after the load, so it has four lights where the building
    // brought three.
    for (bool lightMadeSince : {false, true}) {
        test::TestWorld w(kGame);
        LoadBuilding(w);
        auto* master = w.Find("MasterOBJ");
        auto* luces = master->GetComponent<mireva::Luces>();
        auto* lamparas = master->GetComponent<mireva::Lamparas>();
        EXPECT_TRUE(luces->Focos.empty()) << "gathered at the first switch, not at the load";
        if (lightMadeSince) w.E().CreateObject("Foco4", w.E().Scenes().ActiveScene()).SetTag("Focos");
        // A vector that has to grow moves its storage, so the same data pointer before and after
        // the switch shows that nothing was allocated in between.
        const auto* lightsRoom = luces->Focos.data();
        const auto* lampsRoom = lamparas->Focos.data();
        luces->EventoLuces(true);
        EXPECT_EQ(luces->Focos.size(), lightMadeSince ? 4u : 3u) << "a light made since the load is among them";
        EXPECT_EQ(lamparas->Focos.size(), 3u);
        EXPECT_EQ(lamparas->Focos.data(), lampsRoom) << "room made at the load";
        // The lights' pointer is compared just in the pass without Foco4, as a fourth light may
        // outgrow the room made for three.
        EXPECT_TRUE(lightMadeSince || luces->Focos.data() == lightsRoom) << "room made at the load";
    }
}

// The prop starts unturned and Mireva faces 180 degrees away, so at 10 degrees a second the turn
// takes 18 s.
const char* kProp = R"({"objects": [
    {"name": "MasterOBJ", "tag": "Master", "components": [{"type": "FPSPlayer", "Player": "Body"}]},
    {"name": "Body", "components": [{"type": "CharacterController"}, {"type": "FirstPersonController", "camera": "Body/Cam"}],
        "children": [{"name": "Cam"}]},
    {"name": "Muneca", "components": [{"type": "Rotacion", "speed": 10}]},
    {"name": "Mireva", "tag": "Conejo", "rotation": [0, 180, 0]}
]})";


TEST(Rotacion, FreezesThePlayerThenTurnsAtItsSpeedToFaceAsMirevaFaces) {
    test::TestWorld w(Scenes{{"Launch", kProp}});
    w.Start();
    auto* prop = w.Find("Muneca");
    // 2.9 s and then 0.2 s put one check on either side of the 3 s the prop waits before it turns.
    w.Seconds(2.9);
    EXPECT_EQ(w.Count("prop_turn"), 0u);
    w.Seconds(0.2);
    EXPECT_EQ(w.Count("prop_turn", {{"name", "Muneca"}}), 1u);
    EXPECT_EQ(w.Count("log", {{"text", "mars"}}), 1u);
    EXPECT_EQ(w.Count("player_body", {{"on", false}}), 1u);
    w.Seconds(9);
    // The prop began with no rotation, so the angle of its quaternion is the angle turned so far.
    // About 9.1 s of turning gives some 91 degrees, inside the tolerance of 2.
    float turned = glm::degrees(glm::angle(prop->transform.Rotation()));
    EXPECT_NEAR(turned, 90.0f, 2.0f) << "10 degrees a second";
    w.Seconds(9.5);
    glm::quat mireva = w.Find("Mireva")->transform.Rotation();
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; 1 then means both face the same way.
    EXPECT_NEAR(std::abs(glm::dot(prop->transform.Rotation(), mireva)), 1.0f, 1e-4f) << "180 degrees take 18 s";
}

// The turn is still announced once, but with nobody to face the rotation must stay exactly the
// identity. Ten seconds is well past the wait of 3 s.
TEST(Rotacion, WithoutMirevaItStandsStillWithoutFaults) {
    test::TestWorld w(Scenes{{"Launch", R"({"objects": [
        {"name": "MasterOBJ", "tag": "Master", "components": [{"type": "FPSPlayer", "Player": "Body"}]},
        {"name": "Body", "components": [{"type": "CharacterController"}, {"type": "FirstPersonController", "camera": "Body/Cam"}],
        "children": [{"name": "Cam"}]},
        {"name": "Muneca", "components": [{"type": "Rotacion"}]}]})"}});
    w.Start();
    w.Seconds(10);
    EXPECT_EQ(w.Count("prop_turn"), 1u);
    EXPECT_EQ(w.Count("fault"), 0u);
    EXPECT_EQ(w.Find("Muneca")->transform.Rotation(), glm::quat(1, 0, 0, 0));
}

}  // namespace
