#pragma once
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// Bullet's quantized bounding volume tree over one indexed triangle mesh, built
// by a pass of our own that sets every member exactly as
// btOptimizedBvh::build(mesh, true, low, high) would over a
// btTriangleIndexVertexArray of the same triangles: the same quantized boxes,
// split axes and indices, leaf order, escape indices and subtree headers, bit
// for bit. It costs a small part of Bullet's build: triangles are read straight
// from the arrays, and every leaf's centre and box are worked out once into
// plain arrays instead of from its quantized box at every level.
// Building again takes nothing from the heap for no more triangles than before
// (or than reserved).
class QuantizedTree : public btOptimizedBvh {
public:
    // `indices` holds three vertex indices per triangle, at least one triangle;
    // `low` and `high` bound every vertex.
    void Build(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices, const btVector3& low,
               const btVector3& high);
    void Reserve(size_t triangles);

private:
    struct Box {
        uint16_t low[3], high[3];
    };
    // A leaf as the splits see it: Bullet's centre of its quantized box, and its triangle.
    struct Entry {
        float centre[3];
        int triangle;
    };
    // A point quantized as Bullet does, rounded as a lower or an upper corner.
    void Quantize(const float point[3], bool upper, uint16_t out[3]) const;
    void Unquantize(const uint16_t quantized[3], float point[3]) const;
    void ReadLeaves(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices);
    // Builds the subtree over entries [start, end) at the next node; gives the
    // box its parent takes into its own.
    Box BuildNode(int start, int end);
    int SplitAxis(int start, int end, float means[3]) const;
    int Partition(int start, int end, int axis, float value);
    int SubtreeNodes(int node) const;
    void AddSubtreeHeader(int node);

    std::vector<btQuantizedBvhNode> leaves_;  // per triangle, as Bullet quantizes it
    // Per triangle, its box quantized again from its corners unquantized, as
    // Bullet merges leaves into the boxes of the nodes above them.
    std::vector<Box> merged_;
    std::vector<Entry> entries_;
    Box empty_;  // where Bullet starts a node's box from: the tree's bounds upside down
};

}  // namespace engine
