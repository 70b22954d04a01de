// Generated primitive shapes: sizes, normals and winding agree, indices stay in range.
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "engine/geometry/MeshData.h"

namespace {

struct ShapeCase {
    const char* name;
    // Zero on an axis means the shape is flat there, as the plane is in Y.
    glm::vec3 halfExtent;  // expected bounding box half size
    size_t triangles;
};

class Primitive : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Primitive, HasItsSizeAndConsistentOutwardFaces) {
    const ShapeCase& c = GetParam();
    auto mesh = engine::FindPrimitive(c.name);
    // Fatal, because everything below dereferences the result.
    ASSERT_TRUE(mesh);
    // The triangle loop reads three indices at a time and would run past the end on a remainder.
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    EXPECT_EQ(mesh->indices.size() / 3, c.triangles);

    // Starts inverted, so the first vertex replaces both bounds.
    glm::vec3 lo(1e9f), hi(-1e9f);
    float radius = 0.0f;
    for (const auto& v : mesh->vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        radius = std::max(radius, glm::length(v.position));
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
    }
    // Checking both ends also proves that the shape is centred on the origin.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(hi[axis], c.halfExtent[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(lo[axis], -c.halfExtent[axis], 1e-4f) << "axis " << axis;
    }
    // The bounding radius is measured from the origin to the farthest vertex, about 0.866 for the
    // unit box.
    EXPECT_NEAR(mesh->boundingRadius, radius, 1e-5f);

    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        uint32_t ia = mesh->indices[i], ib = mesh->indices[i + 1], ic = mesh->indices[i + 2];
        // Must stay fatal and come before the vertex lookups, which are unchecked.
        ASSERT_LT(std::max({ia, ib, ic}), mesh->vertices.size());
        const auto &a = mesh->vertices[ia], &b = mesh->vertices[ib], &cv = mesh->vertices[ic];
        // Left unnormalised: its length is twice the triangle's area, so a degenerate triangle
        // gives zero.
        glm::vec3 face = glm::cross(b.position - a.position, cv.position - a.position);
        ASSERT_GT(glm::length2(face), 0.0f) << "triangle " << i / 3 << " has no area";
        // The winding agrees with the normals, and the normals point away from the inside.
        EXPECT_GT(glm::dot(face, a.normal + b.normal + cv.normal), 0.0f) << "triangle " << i / 3;
        glm::vec3 centre = (a.position + b.position + cv.position) / 3.0f;
        // Works as an outward test because these shapes are convex around the origin.
        EXPECT_GE(glm::dot(face, centre), 0.0f) << "triangle " << i / 3;  // zero only on the plane
    }
}

// The products come to 96, 720 and 768 triangles, so a change in tessellation must be matched
// here. Each name is both the lookup key and the test's suffix, which GoogleTest limits to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, Primitive,
                         ::testing::Values(ShapeCase{"box", {0.5f, 0.5f, 0.5f}, 12},
                                           ShapeCase{"plane", {5.0f, 0.0f, 5.0f}, 2},
                                           ShapeCase{"cylinder", {0.5f, 1.0f, 0.5f}, 24 * 2 + 24 * 2},
                                           ShapeCase{"sphere", {0.5f, 0.5f, 0.5f}, 24 * (16 * 2 - 2)},
                                           ShapeCase{"capsule", {0.5f, 1.0f, 0.5f}, 24 * (17 * 2 - 2)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Primitive, UnknownNameGivesNothing) {
    EXPECT_FALSE(engine::FindPrimitive("cube"));
    EXPECT_FALSE(engine::FindPrimitive(""));
}

}  // namespace
