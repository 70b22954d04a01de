// The level expander: a wall with a door becomes its pieces and a door on its
// hinge, a flight of stairs gets a ramp flush with both floors, and every
// malformed description names the place of its fault.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Expander.h"
#include "engine/core/Transform.h"

namespace {

using nlohmann::json;

// Wraps the objects in a complete description, so that a test states only what it is about. These
// three materials are the only known ones, which is why "ladrillo" is a fault further down.
json Description(json objects) {
    return {{"scene", "Nivel"},
            {"materials", {{"yeso", {{"texture", "wall_plaster"}, {"repeat", {2, 2}}}}, {"madera", json::object()}, {"metal", json::object()}}},
            {"objects", std::move(objects)}};
}

// Looks at direct children only and returns the first of that name, or null. The pointer leads
// into `o`, so the expansion it came from must be kept alive while it is used.
const json* Child(const json& o, const std::string& name) {
    if (!o.contains("children")) return nullptr;
    for (const json& c : o["children"])
        if (c["name"] == name) return &c;
    return nullptr;
}

glm::vec3 Vec(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

TEST(Expander, AWallWithADoorBecomesItsPiecesAndTheDoorOnItsHinge) {
    // The opening is given by its middle: at 2 with width 1 it spans x 1.5 to 2.5 of a wall that
    // runs from 0 to 6.
    auto out = levelgen::Expand(Description(json::array(
        {{{"wall", {0, 0, 6, 0}}, {"name", "Muro"}, {"h", 3}, {"mat", "yeso"},
          {"openings", {{{"at", 2}, {"w", 1}, {"h", 2}, {"door", {{"name", "Puerta_01"}, {"opens", "south"}}}}}}}})));
    const json& wall = out.scene["objects"][0];
    // Beside the opening (0..1.5 and 2.5..6) and over it (2 to 3 high).
    const json* left = Child(wall, "Muro_1");
    const json* over = Child(wall, "Muro_2");
    const json* right = Child(wall, "Muro_3");
    ASSERT_TRUE(left && over && right);
    EXPECT_EQ(Vec((*left)["scale"]), glm::vec3(1.5f, 3, 0.25f));
    // Positions are the middles of the pieces: the one over the door fills heights 2 to 3, hence
    // 2.5.
    EXPECT_EQ(Vec((*over)["position"]), glm::vec3(2, 2.5f, 0));
    EXPECT_EQ(Vec((*right)["scale"]), glm::vec3(3.5f, 3, 0.25f));
    // The material repeats every 2 units, so a piece 1.5 wide and 3 high gets 1.5 / 2 = 0.75 by 3
    // / 2 = 1.5 copies.
    EXPECT_EQ((*left)["components"][0]["materials"][0]["tiling"], json::array({0.75, 1.5})) << "a copy every 2 units";
    // Opening to the south, the hinge stands at the east jamb turned about;
    // the door's leaf then runs west from it and swings towards -Z.
    const json* hinge = Child(wall, "Bisagra_01");
    ASSERT_TRUE(hinge);
    EXPECT_EQ(Vec((*hinge)["position"]), glm::vec3(2.5f, 0, 0));
    // Turned axes are compared instead of angles, because different Euler angles can describe the
    // same rotation.
    glm::quat turn = engine::EulerDegrees(Vec((*hinge)["rotation"]));
    glm::vec3 leaf = turn * glm::vec3(1, 0, 0), swing = turn * glm::vec3(0, 0, 1);
    EXPECT_NEAR(leaf.x, -1.0f, 1e-5f);
    EXPECT_NEAR(swing.z, -1.0f, 1e-5f);
    const json* door = Child(*hinge, "Puerta_01");
    ASSERT_TRUE(door);
    EXPECT_EQ((*door)["tag"], "Puerta");
    std::vector<std::string> types;
    for (const json& c : (*door)["components"]) types.push_back(c["type"]);
    // The order matters to this test as well: the doorway is read below as component 4.
    EXPECT_EQ(types, (std::vector<std::string>{"Puertas", "Animator", "AudioSource", "BoxCollider", "NavDoorway"}));
    // The doorway on the navigation mesh: the whole opening, from below the floor, deeper than the wall.
    const json& doorway = (*door)["components"][4];
    glm::vec3 size = Vec(doorway["size"]), center = Vec(doorway["center"]);
    EXPECT_NEAR(size.x, 1.0f, 1e-4f);
    EXPECT_NEAR(center.x, 0.48f, 1e-4f);
    EXPECT_LT(center.y - size.y / 2, -0.01f);
    // The wall is 0.25 thick, so the doorway must be more than 0.75 deep.
    EXPECT_GT(size.z, 0.25f + 0.5f);
}

TEST(Expander, TheStairsRampMeetsBothFloors) {
    auto out = levelgen::Expand(Description(json::array(
        {{{"stairs", "Escalera"}, {"from", {1, 0, 2}}, {"dir", "east"}, {"width", 2}, {"steps", 10}, {"rise", 0.2}, {"run", 0.3},
          {"mat", "yeso"}}})));
    const json& flight = out.scene["objects"][0];
    const json* ramp = Child(flight, "Rampa");
    ASSERT_TRUE(ramp);
    glm::quat flightTurn = engine::EulerDegrees(Vec(flight["rotation"]));
    glm::quat rampTurn = engine::EulerDegrees(Vec((*ramp)["rotation"]));
    glm::vec3 scale = Vec((*ramp)["scale"]);
    // Follows a point of the unit cube outwards: the ramp's scale, then its rotation and position,
    // then those of the flight that is its parent. Another order would give a different point.
    auto topAt = [&](float along) {  // the middle of the top face, from its low end (-0.5) to its high one (0.5)
        glm::vec3 local = Vec((*ramp)["position"]) + rampTurn * (glm::vec3(0, 0.5f, along) * scale);
        return Vec(flight["position"]) + flightTurn * local;
    };
    glm::vec3 low = topAt(-0.5f), high = topAt(0.5f);
    EXPECT_NEAR(low.x, 1.0f, 1e-3f);
    EXPECT_NEAR(low.y, 0.0f, 1e-3f);
    EXPECT_NEAR(high.x, 4.0f, 1e-3f) << "10 steps of 0.3 eastwards";
    EXPECT_NEAR(high.y, 2.0f, 1e-3f) << "10 steps of 0.2 up";
    // The flight climbs to the east, so z keeps the starting value of 2 while x goes from 1 to 4.
    EXPECT_NEAR(high.z, 2.0f, 1e-3f);
}

struct Fault {
    const char* objects;  // JSON text
    const char* message;
};

class Malformed : public ::testing::TestWithParam<Fault> {};

// The whole message is compared, so both the path to the item and the wording are fixed. An
// exception of another type is not caught here and fails the test through GoogleTest.
TEST_P(Malformed, NamesThePlace) {
    try {
        levelgen::Expand(Description(json::parse(GetParam().objects)));
        FAIL() << "expanded";
    } catch (const levelgen::DescriptionError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// A wall without a name is reported under the default "Muro". The opening at 3.8 with width 1
// would end at 4.3, past the wall's end at 4. A wall along x has only a north and a south side, so
// a door in it cannot open east.
const Fault kFaults[] = {
    {R"([{"wall": [0, 0, 3, 3], "mat": "yeso"}])", "objects[0] (wall) \"Muro\": walls run along x or along z"},
    {R"([{"group": "Sala", "items": [{"box": "Caja", "size": [1, 1], "mat": "yeso"}]}])",
     "objects[0] (group) \"Sala\".items[0] (box) \"Caja\": \"size\" must be 3 numbers"},
    {R"([{"floor": [0, 0, 2, 2], "mat": "ladrillo"}])", "objects[0] (floor): unknown material \"ladrillo\""},
    {R"([{"wall": [0, 0, 4, 0], "mat": "yeso", "openings": [{"at": 3.8, "w": 1}]}])",
     "objects[0] (wall) \"Muro\".openings[0]: the opening does not fit in the wall"},
    {R"([{"wall": [0, 0, 4, 0], "mat": "yeso", "openings": [{"at": 2, "w": 1, "door": {"name": "Puerta_01", "opens": "east"}}]}])",
     "objects[0] (wall) \"Muro\".openings[0].door \"Puerta_01\": \"opens\" must be \"north\" or \"south\" for this wall"},
    {R"([{"kit": "silla", "name": "Silla1"}])", "objects[0] (kit) \"Silla1\": unknown kit \"silla\""},
    {R"([{"marker": "A", "box": "B"}])", "objects[0]: both \"box\" and \"marker\": one kind per item"},
    {R"([{"light": "L", "colour": [1, 1, 1]}])", "objects[0] (light): unknown key \"colour\""},
    {R"([{"repeat": {"marker": "M"}, "names": "M%s", "places": [[0, 0, 0]]}])",
     "objects[0] (repeat): \"names\" is a pattern with one number, such as \"PP%d\" or \"Cajon%02d\""},
    {R"([{"pillar": [0, 0], "round": 1, "mat": "yeso"}])", "objects[0] (pillar): \"round\" must be true or false"},
};
// Makes each entry a test of its own, numbered by its place in the table, so one wrong message
// does not hide the others.
INSTANTIATE_TEST_SUITE_P(Expander, Malformed, ::testing::ValuesIn(kFaults));

}  // namespace
