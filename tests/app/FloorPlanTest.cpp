// The floor plan finds a level's floors and draws one panel for each.
#include <gtest/gtest.h>

#include "app/FloorPlan.h"
#include "app/HeadlessLevel.h"
#include "support/TestWorld.h"

namespace {

// Two storeys four units apart joined by a ramp, a wall on each, a marker upstairs.
const char* kLevel = R"({"objects": [
    {"name": "Settings", "components": [{"type": "NavMeshSettings", "radius": 0.3, "height": 2, "climb": 0.4, "maxSlope": 40}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 12]}, {"type": "NavMeshSource"}]},
    {"name": "Upstairs", "position": [0, 3.5, 14], "components": [{"type": "BoxCollider", "size": [20, 1, 8]}, {"type": "NavMeshSource"}]},
    {"name": "Ramp", "position": [6, 2, 7.5], "rotation": [-25, 0, 0], "components": [{"type": "BoxCollider", "size": [3, 0.2, 10]}, {"type": "NavMeshSource"}]},
    {"name": "WallDown", "position": [-4, 1, 0], "components": [{"type": "BoxCollider", "size": [0.4, 2, 8]}, {"type": "NavMeshSource", "walkable": false}]},
    {"name": "WallUp", "position": [-4, 5, 14], "components": [{"type": "BoxCollider", "size": [0.4, 2, 6]}, {"type": "NavMeshSource", "walkable": false}]},
    {"name": "MarkUp", "position": [2, 4, 15]}]})";

// The expected heights are the tops of the two walkable slabs. Ground is centred at y = -0.5 and 1
// high, so its top is 0; Upstairs is centred at 3.5, so its top is 4. The ramp between them must
// not count as a third floor.
TEST(FloorPlan, FindsEachFloorAndDrawsAPanelForIt) {
    test::TestWorld w(std::vector<std::pair<std::string, std::string>>{{"Main", kLevel}});
    // The test world is never started; it lends the directory with the scene file, which the
    // headless level then loads.
    HeadlessLevel level(w.Dir().string(), "Main");
    ASSERT_TRUE(level.Ok()) << level.Error();
    FloorPlan plan(level.GetEngine(), "Main");
    // Stops the test on a wrong count, since the next lines index both entries.
    ASSERT_EQ(plan.Floors().size(), 2u);
    EXPECT_NEAR(plan.Floors()[0], 0.0f, 0.3f);
    EXPECT_NEAR(plan.Floors()[1], 4.0f, 0.3f);
    PlanImage image = plan.Draw(engine::FontCache::Of(level.GetEngine()));
    // Four bytes for each pixel. The sides are widened to size_t before they are multiplied, so
    // the product is not computed in int.
    EXPECT_EQ(image.Pixels().size(), size_t(image.Size().x) * size_t(image.Size().y) * 4);
}

}  // namespace
