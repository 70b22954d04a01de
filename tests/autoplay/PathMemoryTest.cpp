// The bot's memory of paths answers as a fresh query does: again for the same ends and
// for ends that lie as before on the mesh, after a doorway or the mesh changed, and after
// it forgot what it kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "autoplay/PathMemory.h"
#include "engine/nav/NavigationSystem.h"
#include "support/DoorwayLevel.h"
#include "support/TestWorld.h"

namespace {

using test::TestWorld;

TEST(PathMemory, AnswersAsAFreshQueryThroughDoorwaysAndMeshesChanging) {
    TestWorld w(std::vector<std::pair<std::string, std::string>>{{"Main", test::DoorwayLevel(true)}});
    w.Start();
    auto& nav = *w.E().GetSystem<engine::NavigationSystem>();
    engine::GameObject& door = *w.Find("Door");
    const glm::quat shut(1, 0, 0, 0), open = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const struct {
        const char* state;
        bool doorway;
        glm::quat leaf;
        bool roundTheWall;
    } states[] = {{"shut", true, shut, true},
                  {"open", true, open, false},
                  {"shut again", true, shut, true},
                  {"no doorway", false, shut, false}};
    autoplay::PathMemory memory;
    std::vector<glm::vec3> fresh, remembered;
    const glm::vec3 to{0.0f, 0.0f, 5.0f};
    for (const auto& s : states) {
        door.transform.localRotation = s.leaf;
        door.SetActive(s.doorway);
        w.Frames(2);
        // Asked twice, then from a little higher (a heart floating): the same place on the
        // mesh, the same answer.
        for (float height : {0.0f, 0.0f, 0.1f}) {
            glm::vec3 from{0.0f, height, -5.0f};
            bool found = nav.FindPath(from, to, fresh);
            EXPECT_EQ(memory.FindPath(nav, from, to, remembered), found) << s.state;
            EXPECT_EQ(remembered, fresh) << s.state << ", from height " << height;
            bool byTheGap = std::any_of(fresh.begin(), fresh.end(), [](const glm::vec3& c) { return c.x > 6.0f; });
            EXPECT_EQ(byTheGap, s.roundTheWall) << s.state;
        }
    }
    // Forgotten, then another way asked and the first again: each as fresh.
    memory.Forget();
    for (const glm::vec3& from : {glm::vec3{3.0f, 0.0f, -5.0f}, glm::vec3{0.0f, 0.0f, -5.0f}}) {
        nav.FindPath(from, to, fresh);
        memory.FindPath(nav, from, to, remembered);
        EXPECT_EQ(remembered, fresh) << "after forgetting, from x " << from.x;
    }
    // Off the mesh: no way, as the query says.
    EXPECT_FALSE(memory.FindPath(nav, {50.0f, 0.0f, 50.0f}, to, remembered));
    EXPECT_TRUE(remembered.empty());
    EXPECT_EQ(w.Count("fault"), 0u);
}

}  // namespace
