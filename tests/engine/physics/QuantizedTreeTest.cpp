// Our build of Bullet's quantized tree against Bullet's own build over the
// same triangles: every member the same, bit for bit, over meshes that reach
// each of its branches (splits on every axis, the balance rule, thin boxes
// widened, centres all equal, trees of one subtree and of many).
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <random>
#include <string>

#include "engine/geometry/PrimitiveMesh.h"
#include "engine/physics/QuantizedTree.h"

namespace {

using engine::TriangleMesh;

// Either tree, with its members in reach.
struct InspectedTree : engine::QuantizedTree {
    // Runs the inherited build over a striding mesh. The true asks for quantized nodes, the form
    // whose contents ExpectSameAs compares.
    void BuildAsBullet(btStridingMeshInterface* mesh, const btVector3& low, const btVector3& high) {
        build(mesh, true, low, high);
    }

    // An ASSERT that fails returns from this method only, so the test still goes on to the next
    // mesh. The trace puts the mesh's name on each failure.
    void ExpectSameAs(const InspectedTree& bullet, const std::string& mesh) const {
        SCOPED_TRACE(mesh);
        // Compares the bits of x, y and z and leaves out the fourth float. Unlike ==, memcmp tells
        // 0.0 from -0.0.
        auto sameVector = [](const btVector3& a, const btVector3& b) {
            return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(float)) == 0;
        };
        EXPECT_TRUE(sameVector(m_bvhAabbMin, bullet.m_bvhAabbMin));
        EXPECT_TRUE(sameVector(m_bvhAabbMax, bullet.m_bvhAabbMax));
        EXPECT_TRUE(sameVector(m_bvhQuantization, bullet.m_bvhQuantization));
        EXPECT_EQ(m_useQuantization, bullet.m_useQuantization);
        EXPECT_EQ(m_traversalMode, bullet.m_traversalMode);
        EXPECT_EQ(m_bulletVersion, bullet.m_bulletVersion);
        EXPECT_EQ(m_curNodeIndex, bullet.m_curNodeIndex);
        EXPECT_EQ(m_leafNodes.size(), bullet.m_leafNodes.size());
        EXPECT_EQ(m_contiguousNodes.size(), bullet.m_contiguousNodes.size());
        EXPECT_EQ(m_quantizedLeafNodes.size(), bullet.m_quantizedLeafNodes.size());
        // Both loops below index the two trees by our size, so a difference in length has to stop
        // here.
        ASSERT_EQ(m_quantizedContiguousNodes.size(), bullet.m_quantizedContiguousNodes.size());
        // Counts the nodes that differ but describes only the first. If nodes 5 and 9 differ, the
        // message names 5 and the count ends at 2.
        int differing = 0;
        for (int i = 0; i < m_quantizedContiguousNodes.size(); ++i)
            if (std::memcmp(&m_quantizedContiguousNodes[i], &bullet.m_quantizedContiguousNodes[i],
                            sizeof(btQuantizedBvhNode)) != 0 &&
                differing++ == 0)
                ADD_FAILURE() << "first differing node " << i << " of " << m_quantizedContiguousNodes.size();
        EXPECT_EQ(differing, 0) << "nodes differing";
        EXPECT_EQ(m_subtreeHeaderCount, bullet.m_subtreeHeaderCount);
        ASSERT_EQ(m_SubtreeHeaders.size(), bullet.m_SubtreeHeaders.size());
        for (int i = 0; i < m_SubtreeHeaders.size(); ++i) {
            // Compared field by field, since Bullet's header struct also has padding that carries
            // no meaning.
            const btBvhSubtreeInfo &a = m_SubtreeHeaders[i], &b = bullet.m_SubtreeHeaders[i];
            EXPECT_EQ(0, std::memcmp(a.m_quantizedAabbMin, b.m_quantizedAabbMin, sizeof(a.m_quantizedAabbMin))) << i;
            EXPECT_EQ(0, std::memcmp(a.m_quantizedAabbMax, b.m_quantizedAabbMax, sizeof(a.m_quantizedAabbMax))) << i;
            EXPECT_EQ(a.m_rootNodeIndex, b.m_rootNodeIndex) << i;
            EXPECT_EQ(a.m_subtreeSize, b.m_subtreeSize) << i;
        }
    }
};

// One stream of numbers for all the meshes: an extra draw in one case changes the random cases
// after it.
std::mt19937 generator;  // seeded by Cases
float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(generator); }
// The braces fix the order of the draws: x, then y, then z.
glm::vec3 Point(float extent) { return {Uniform(-extent, extent), Uniform(-extent, extent), Uniform(-extent, extent)}; }

// Boxes of 12 triangles each, turned and scattered as a level's props are.
TriangleMesh Boxes(int count, float extent) {
    TriangleMesh mesh;
    for (int i = 0; i < count; ++i) {
        glm::mat4 place = glm::translate(glm::mat4(1.0f), Point(extent));
        // The added 2 keeps the axis's y between 1 and 3, so normalize is not given a zero vector.
        // 6.3 is just over a full turn.
        place = glm::rotate(place, Uniform(0.0f, 6.3f), glm::normalize(Point(1.0f) + glm::vec3(0, 2, 0)));
        engine::AppendBox(mesh, glm::vec3(Uniform(0.05f, 2.0f), Uniform(0.05f, 2.0f), Uniform(0.05f, 2.0f)), place);
    }
    return mesh;
}

// Calls corner with the running vertex number i: i / 3 is the triangle, i % 3 its corner. No
// vertex is shared, so index i names vertex i.
TriangleMesh Triangles(int count, auto&& corner) {
    TriangleMesh mesh;
    for (int i = 0; i < 3 * count; ++i) {
        mesh.vertices.push_back(corner(i));
        mesh.indices.push_back(i);
    }
    return mesh;
}

// A later joiner's boxes and two sets of talisman boxes lying exactly on each other.
TriangleMesh OverlappingTalismans() {
    // The same two boxes are appended twice in place, so each of their triangles has a twin with
    // the same centre.
    TriangleMesh mesh = Boxes(2, 3.0f), talismans = Boxes(2, 3.0f);
    mesh.Append(talismans, glm::mat4(1.0f));
    mesh.Append(talismans, glm::mat4(1.0f));
    return mesh;
}

struct Case {
    std::string name;
    TriangleMesh mesh;
};

// Seeding here gives the same meshes on each call, as long as the cases keep their order.
std::vector<Case> Cases() {
    generator.seed(11);
    std::vector<Case> cases;
    cases.push_back({"3000 triangles of boxes, many subtrees", Boxes(250, 40.0f)});
    cases.push_back({"one triangle", Triangles(1, [](int) { return Point(1.0f); })});
    cases.push_back({"two triangles", Triangles(2, [](int) { return Point(1.0f); })});
    cases.push_back({"one box", Boxes(1, 1.0f)});
    cases.push_back({"two boxes", Boxes(2, 5.0f)});
    cases.push_back({"overlapping talismans", OverlappingTalismans()});
    // At 9000 neighbouring floats are about 0.001 apart, so the shift also coarsens the corners.
    cases.push_back({"80 boxes far from the origin", [] {
                         TriangleMesh far = Boxes(80, 300.0f);
                         for (glm::vec3& v : far.vertices) v += glm::vec3(-4000.0f, 250.0f, 9000.0f);
                         return far;
                     }()});
    // Floors at one height, points and slivers: boxes widened on one axis or on all.
    cases.push_back({"flat and degenerate triangles", Triangles(400, [](int i) {
                         // The kind changes with each triangle. The point is drawn before the kind
                         // is looked at, so all kinds use up the same count of random numbers.
                         int kind = (i / 3) % 3;
                         glm::vec3 p = Point(20.0f);
                         if (kind == 0) p.y = 0.5f;
                         // i / 9 is the same for a triangle's three corners, so they coincide.
                         // Triangle 4 has i = 12 to 14, each giving 1 and x = 0.05.
                         if (kind == 1) p = glm::vec3(float(i / 9) * 0.05f, 1.0f, -2.0f);
                         // The corners step 0.00075 in x, 0.0015 from first to last, and lie on
                         // one line at z = 7, so the box has no depth in z.
                         if (kind == 2)  // 1.5 mm wide
                             p = glm::vec3(float(i / 9) * 0.03f + float(i % 3) * 7.5e-4f, float(i % 3), 7.0f);
                         return p;
                     })});
    // x runs to about 157 while y and z stay within 0.01, so nearly all the spread lies on one
    // axis.
    cases.push_back({"a long thin strip", Triangles(1500, [](int i) {
                         return glm::vec3(float(i / 2) * 0.07f, float(i % 2) * 0.01f, 0.003f * float(i % 3));
                     })});
    // With 700 equal centres no split value can part the leaves, which leaves the division to the
    // balance rule.
    cases.push_back({"all triangles equal", Triangles(700, [](int i) {
                         const glm::vec3 corners[] = {{0, 0, 0}, {1, 0.2f, 0}, {0.3f, 1, 0.6f}};
                         return corners[i % 3];
                     })});
    cases.push_back({"random triangles", Triangles(2000, [](int) { return Point(60.0f); })});
    return cases;
}

TEST(QuantizedTree, BuildsBulletsTreeMemberForMember) {
    // Kept outside the loop so that a rebuild must clear what the larger tree before it left.
    // Bullet's tree is new for each mesh.
    InspectedTree ours;  // built again for every mesh, the largest first
    for (Case& c : Cases()) {
        TriangleMesh& mesh = c.mesh;
        // Starting from the infinities lets the first vertex set both bounds.
        glm::vec3 low(INFINITY), high(-INFINITY);
        for (const glm::vec3& v : mesh.vertices) {
            low = glm::min(low, v);
            high = glm::max(high, v);
        }
        btVector3 boundsLow(low.x, low.y, low.z), boundsHigh(high.x, high.y, high.z);
        // Bullet keeps these pointers and copies nothing, so the mesh must stay unchanged until
        // both trees are built.
        btTriangleIndexVertexArray arrays(int(mesh.indices.size() / 3), mesh.indices.data(), 3 * sizeof(int),
                                          int(mesh.vertices.size()), &mesh.vertices[0].x, sizeof(glm::vec3));
        InspectedTree bullet;
        // Both builds get the same bounds, because the quantization is worked out from them.
        bullet.BuildAsBullet(&arrays, boundsLow, boundsHigh);
        ours.Build(mesh.vertices, mesh.indices, boundsLow, boundsHigh);
        ours.ExpectSameAs(bullet, c.name + ", " + std::to_string(mesh.indices.size() / 3) + " triangles");
    }
}

}  // namespace
