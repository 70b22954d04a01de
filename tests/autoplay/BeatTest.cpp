// Her clearance's rays: the doubts of several places settled at once give the least of
// what each place would give alone, a wall between her eyes and the body counting as out
// of her reach.
#include <gtest/gtest.h>

#include <vector>

#include "autoplay/Beat.h"
#include "support/TestWorld.h"

namespace {

using autoplay::Beat;
using test::TestWorld;

TEST(BeatSettle, GivesTheLeastOfTheDoubtsSheCouldSeeFrom) {
    // A wall across +Z, in front of the body at the origin.
    TestWorld w(std::vector<std::pair<std::string, std::string>>{{"Main", R"({"objects": [
        {"name": "Wall", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "size": [4, 4, 1]}]}]})"}});
    w.Start();
    const glm::vec3 body{0.0f}, behind{0.0f, 0.0f, 8.0f}, behindAside{1.0f, 0.0f, 7.5f}, open{8.0f, 0.0f, 0.0f},
        openNear{0.0f, 0.0f, -7.0f};
    auto doubt = [&](const glm::vec3& her) { return Beat::Doubt{body, her, glm::length(her - body)}; };
    struct Case {
        const char* what;
        std::vector<glm::vec3> hers;
        float least, expected;
    };
    const Case cases[] = {
        {"every one behind the wall: out of her reach", {behind, behindAside}, 1e9f, 10.0f},
        {"a nearer one behind the wall does not hide a farther one in the open", {behindAside, open}, 1e9f, 8.0f},
        {"the nearest in the open, whatever the order", {open, behind, openNear}, 1e9f, 7.0f},
        {"none nearer than the least so far", {openNear, open}, 6.0f, 6.0f},
        {"the least stays when only farther ones are in the open", {open}, 7.5f, 7.5f},
        {"nothing in doubt", {}, 9.0f, 9.0f},
    };
    for (const Case& c : cases) {
        std::vector<Beat::Doubt> doubts;
        for (const glm::vec3& her : c.hers) doubts.push_back(doubt(her));
        EXPECT_FLOAT_EQ(Beat::Settle(w.E(), doubts, c.least), c.expected) << c.what;
    }
}

}  // namespace
