// What the game expects of its level: the shipped content passes the whole
// `--check-content`, and a copy of the level with one thing taken away names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "GameTypes.h"
#include "engine/core/Content.h"
#include "engine/core/Registry.h"
#include "shell/LevelExpectations.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The shipped content is only read here; every change a test makes goes into a copy under the
// temporary folder.
const fs::path kContent = MIREVA_DEFAULT_CONTENT_DIR;

// One error per line, so a failing check prints them all and a test can search the whole result as
// a single string.
std::string Joined(const std::vector<engine::ContentError>& errors) {
    std::string out;
    for (const auto& e : errors) out += e.ToString() + "\n";
    return out;
}

// The last two arguments make a syntax error throw and let the content files carry comments, which
// are lost once the value is dumped again.
json Read(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, true, true);
}

// Removes the first object named `name` anywhere in `objects`.
bool Remove(json& objects, const std::string& name) {
    // Depth first: an object's children are searched before its next sibling, and the first hit
    // ends the search on every level, so exactly one object goes.
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if ((*it)["name"] == name) {
            // Erasing invalidates the iterator, so the function has to leave the loop at once.
            objects.erase(it);
            return true;
        }
        if (it->contains("children") && Remove((*it)["children"], name)) return true;
    }
    return false;
}

TEST(LevelExpectations, TheShippedContentPassesEveryCheck) {
    engine::Registry registry;
    RegisterAllTypes(registry);
    engine::ContentLibrary content(registry, kContent.string());
    auto errors = content.CheckAll();
    EXPECT_TRUE(errors.empty()) << Joined(errors);
}

// One way to harm the copied level. `apply` either changes `scene`, which the test writes back
// afterwards, or edits another file under `dir` itself.
struct Damage {
    const char* what;  // a test name
    std::function<void(json& scene, const fs::path& dir)> apply;
    std::vector<std::string> named;  // each must appear in one error
};

class DamagedLevel : public ::testing::TestWithParam<Damage> {};

// Copies the Arcade scene, its expectations and all templates to a temporary folder, damages the
// copy and checks that the errors name the damage.
TEST_P(DamagedLevel, NamesWhatIsMissing) {
    // The process id keeps test processes that run side by side out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("mireva_expect_" + std::to_string(::getpid()));
    // An aborted run may have left this folder behind, and copy_file fails when its target exists.
    fs::remove_all(dir);
    for (const char* folder : {"scenes", "templates", "expectations"}) fs::create_directories(dir / folder);
    for (const char* file : {"scenes/Arcade.json", "expectations/Arcade.json"}) fs::copy_file(kContent / file, dir / file);
    for (const auto& entry : fs::directory_iterator(kContent / "templates"))
        fs::copy_file(entry.path(), dir / "templates" / entry.path().filename());
    json scene = Read(dir / "scenes/Arcade.json");
    // A failed ASSERT inside `apply` marks the test as failed but returns only from the lambda, so
    // the lines below still run.
    GetParam().apply(scene, dir);
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // check reads it.
    std::ofstream(dir / "scenes/Arcade.json") << scene.dump();

    std::vector<engine::ContentError> errors;
    mireva::CheckLevelExpectations(dir.string(), errors);
    std::string all = Joined(errors);
    EXPECT_FALSE(errors.empty()) << GetParam().what;
    // Each text is searched in all errors joined together, and the full list is printed when one
    // is absent.
    for (const std::string& name : GetParam().named) EXPECT_NE(all.find(name), std::string::npos) << name << " in\n" << all;
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Level, DamagedLevel,
    ::testing::Values(
        Damage{"ADoor", [](json& s, const fs::path&) { ASSERT_TRUE(Remove(s["objects"], "Puerta_05")); },
               {"no object named \"Puerta_05\"", "10 objects tagged \"Puerta\", expected 11"}},
        Damage{"AMarker", [](json& s, const fs::path&) { ASSERT_TRUE(Remove(s["objects"], "LugarTalismanes")); },
               {"no object named \"LugarTalismanes\""}},
        Damage{"AShortList",
               [](json& s, const fs::path&) {
                   // Two of the 22 entries go, which leaves 20; the message is expected to name
                   // the lower one, Pos20.
                   ASSERT_TRUE(Remove(s["objects"], "Pos21"));
                   ASSERT_TRUE(Remove(s["objects"], "Pos20"));
               },
               {"list \"posiciones\" has 20 of the 22 entries it needs: \"Pos20\" is missing"}},
        Damage{"HeartsOfTheTemplate",
               [](json&, const fs::path& dir) {
                   // This case edits the template on disk and leaves the scene as it was, so the
                   // error has to name the template file.
                   json hearts = Read(dir / "templates/Corazones.json");
                   // Each erase moves the remaining children down, so erasing index 0 three times
                   // removes the first three.
                   hearts["objects"][0]["children"].erase(0);
                   hearts["objects"][0]["children"].erase(0);
                   hearts["objects"][0]["children"].erase(0);
                   std::ofstream(dir / "templates/Corazones.json") << hearts.dump();
               },
               {"templates/Corazones.json", "53 of the at least 54 parts"}},
        Damage{"ADoorOffItsHingeAndAnUntaggedDoor",
               [](json& s, const fs::path&) {
                   // A std::function, captured by reference, because the lambda has to call itself
                   // for the children.
                   std::function<void(json&)> walk = [&](json& objects) {
                       for (json& o : objects) {
                           // Nothing is taken out here: one object is renamed and one retagged,
                           // which covers things that exist but not in the expected way.
                           if (o["name"] == "Bisagra_03") o["name"] = "Marco_03";
                           if (o["name"] == "Puerta_07") o["tag"] = "Untagged";
                           if (o.contains("children")) walk(o["children"]);
                       }
                   };
                   walk(s["objects"]);
               },
               {"Puerta_03': expected on the object \"Bisagra_03\"", "Puerta_07'", "tagged \"Untagged\", expected \"Puerta\""}}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.what); });

TEST(LevelExpectations, AMalformedExpectationsFileIsNamedWithThePlace) {
    fs::path dir = fs::temp_directory_path() / ("mireva_expect_bad_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "expectations");
    fs::create_directories(dir / "scenes");
    // The scene holds "A", so the first entry of the expectations is met and only the second, at
    // index 1, can be reported.
    std::ofstream(dir / "scenes/Nivel.json") << R"({"objects": [{"name": "A"}]})";
    std::ofstream(dir / "expectations/Nivel.json") << R"({"scene": "Nivel", "objects": [{"name": "A"}, {"names": 3}]})";
    std::vector<engine::ContentError> errors;
    mireva::CheckLevelExpectations(dir.string(), errors);
    // An ASSERT, since the next line reads errors[0].
    ASSERT_EQ(errors.size(), 1u) << Joined(errors);
    EXPECT_EQ(errors[0].ToString(), "expectations/Nivel.json: objects[1]: \"names\" must be a text");
    fs::remove_all(dir);
}

}  // namespace
