// Collider surfaces: a box appended in place is the box mesh appended, value for value
// (the navigation mesh's inputs are hashed byte for byte to find their bake).
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/geometry/PrimitiveMesh.h"

namespace {

TEST(BoxSurface, AppendedInPlaceIsTheBoxMeshAppended) {
    const glm::vec3 sizes[] = {{1.0f, 2.0f, 3.0f}, {0.3f, 0.0f, 7.5f}, {-1.0f, 2.0f, 0.5f}};
    glm::mat4 transform = glm::translate(glm::mat4(1.0f), glm::vec3(3.1f, -0.7f, 12.9f));
    transform = glm::rotate(transform, 0.83f, glm::normalize(glm::vec3(0.2f, 1.0f, -0.4f)));
    transform = glm::scale(transform, glm::vec3(1.5f, 0.25f, -2.0f));
    engine::TriangleMesh expected, appended;
    expected.Append(engine::SphereMesh(0.5f), transform);  // something before: indices start past it
    appended = expected;
    for (const glm::vec3& size : sizes) {
        expected.Append(engine::BoxMesh(size), transform);
        engine::AppendBox(appended, size, transform);
    }
    EXPECT_EQ(appended.indices, expected.indices);
    ASSERT_EQ(appended.vertices.size(), expected.vertices.size());
    for (size_t i = 0; i < expected.vertices.size(); ++i) EXPECT_EQ(appended.vertices[i], expected.vertices[i]) << i;
}

}  // namespace
