// When the navigation mesh is made again: a section of the level hidden and shown
// takes back the mesh it had instead of a build, sources that leave and come back in
// one frame change nothing, an agent walking on meanwhile keeps going, and a mesh taken
// back takes no new memory.
#include <gtest/gtest.h>

#include "engine/core/BlockHeap.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "support/TestWorld.h"

namespace {

using test::TestWorld;

// A floor, and in the section "Seccion" a crate standing on it (an obstacle).
const char* kLevel = R"({"objects": [
    {"name": "Settings", "components": [{"type": "NavMeshSettings", "radius": 0.3, "height": 2, "climb": 0.4}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "NavMeshSource"}]},
    {"name": "Seccion", "children": [
        {"name": "Caja", "position": [0, 0.5, 0], "components": [{"type": "BoxCollider", "size": [2, 1, 2]}, {"type": "NavMeshSource", "walkable": false}]}]},
    {"name": "Ghost", "position": [-4, 0, -6], "components": [{"type": "NavAgent", "speed": 3, "acceleration": 20, "radius": 0.3}]}]})";

TEST(NavigationSystem, AGeometryMadeBeforeTakesBackItsMeshAndTheSameOneKeepsTheMeshItHas) {
    TestWorld w(std::vector<std::pair<std::string, std::string>>{{"Main", kLevel}});
    w.Start();
    auto& nav = *w.E().GetSystem<engine::NavigationSystem>();
    engine::GameObject& seccion = *w.Find("Seccion");
    uint64_t withCrate = nav.InputHash();
    int polygonsWithCrate = nav.PolygonCount();
    EXPECT_EQ(w.Count("navmesh_built", {{"from", "recast"}}), 1u);

    seccion.SetActive(false);
    w.Frames(1);
    EXPECT_EQ(w.Count("navmesh_built", {{"from", "recast"}}), 2u) << "a geometry not made before is built";
    EXPECT_NE(nav.InputHash(), withCrate);

    seccion.SetActive(true);
    w.Frames(1);
    EXPECT_EQ(w.Count("navmesh_built", {{"from", "kept"}}), 1u) << "the crate's geometry again: its mesh back";
    EXPECT_EQ(nav.InputHash(), withCrate);
    EXPECT_EQ(nav.PolygonCount(), polygonsWithCrate);

    // Away and back within one frame: nothing is made, and the walk goes on.
    w.Find("Ghost")->GetComponent<engine::NavAgent>()->SetDestination({4, 0, 6});
    w.Frames(30);
    glm::vec3 before = w.Find("Ghost")->transform.Position();
    seccion.SetActive(false);
    seccion.SetActive(true);
    w.Frames(30);
    EXPECT_EQ(w.Count("navmesh_built"), 3u);
    EXPECT_GT(glm::distance(w.Find("Ghost")->transform.Position(), before), 1.0f) << "still walking";
    EXPECT_EQ(w.Count("fault"), 0u);

    // Both meshes made once: switching between them again takes nothing new from the heap
    // for the meshes, the crowd, the query or the section's volumes.
    uint64_t heap = engine::BlockHeap::HeapBlocks();
    ASSERT_GT(heap, 0u) << "the meshes and crowds come from the kept blocks";
    for (bool shown : {false, true, false, true}) {
        seccion.SetActive(shown);
        w.Frames(1);
    }
    EXPECT_EQ(w.Count("navmesh_built", {{"from", "kept"}}), 5u);
    EXPECT_EQ(engine::BlockHeap::HeapBlocks(), heap);
}

}  // namespace
