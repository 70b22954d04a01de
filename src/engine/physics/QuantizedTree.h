#pragma once
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// Bullet's quantized bounding volume tree over one indexed triangle mesh, built
// by a pass of our own that sets every member exactly as
// btOptimizedBvh::build(mesh, true, low, high) would over a
// btTriangleIndexVertexArray of the same triangles: the same quantized boxes,
// split axes and indices, leaf order, escape indices and subtree headers, bit
// for bit. It costs a small part of Bullet's build: triangles are read straight
// from the arrays, every leaf's centre and box are worked out once into plain
// arrays instead of from its quantized box at every level, and x, y and z are
// worked out together.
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
    // x, y, z and a spare lane, worked out at once: each lane gets the very
    // float operation Bullet's scalar code does.
    using Lanes = float __attribute__((vector_size(16)));
    using IntLanes = int __attribute__((vector_size(16)));
    struct Box {
        IntLanes low, high;  // quantized corners
    };

    // A point quantized as Bullet does: a lower corner rounds down to an even
    // step, an upper corner up to an odd one.
    IntLanes QuantizeLower(Lanes point) const;
    IntLanes QuantizeUpper(Lanes point) const;
    Lanes Unquantize(IntLanes quantized) const;
    void ReadLeaves(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices);
    // Builds the subtree over leaves [start, end) of the order at the next
    // node; gives the box its parent takes into its own.
    Box BuildNode(int start, int end);
    // The axis along which the centres vary most, and their mean on it.
    int SplitAxis(int start, int end, float& mean) const;
    int Partition(int start, int end, int axis, float mean);
    int SubtreeNodes(int node) const;
    void AddSubtreeHeader(int node);

    Lanes origin_, scale_;  // the quantization: Bullet's, with a harmless spare lane
    std::vector<btQuantizedBvhNode> leaves_;  // per triangle, as Bullet quantizes it
    // Per triangle, its box quantized again from its corners unquantized, as
    // Bullet merges leaves into the boxes of the nodes above them.
    std::vector<Box> merged_;
    // The leaves in the order the splits put them, with their centres as
    // Bullet works them out from their quantized boxes.
    std::vector<int> order_;
    std::vector<Lanes> centres_;
    Box empty_;  // where Bullet starts a node's box from: the tree's bounds upside down
};

}  // namespace engine
