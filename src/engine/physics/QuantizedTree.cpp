#include "engine/physics/QuantizedTree.h"

#include <algorithm>
#include <utility>

namespace engine {

// Every step below does Bullet's float operations in Bullet's order, so that
// each rounding, and with it every box and split, comes out the same.

void QuantizedTree::Build(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
                          const btVector3& low, const btVector3& high) {
    m_useQuantization = true;
    setQuantizationValues(low, high);
    ReadLeaves(vertices, indices);
    // A node's box starts as the tree's bounds turned inside out, quantized.
    Quantize(m_bvhAabbMax, false, empty_.low);
    Quantize(m_bvhAabbMin, true, empty_.high);
    int triangles = int(leaves_.size());
    m_quantizedContiguousNodes.resize(0);
    m_quantizedContiguousNodes.resize(2 * triangles);  // the last node stays zero, as in Bullet's
    m_SubtreeHeaders.resize(0);
    m_curNodeIndex = 0;
    BuildNode(0, triangles);
    if (m_SubtreeHeaders.size() == 0) AddSubtreeHeader(0);
    m_subtreeHeaderCount = m_SubtreeHeaders.size();
}

void QuantizedTree::Reserve(size_t triangles) {
    leaves_.reserve(triangles);
    merged_.reserve(triangles);
    entries_.reserve(triangles);
    m_quantizedContiguousNodes.reserve(int(2 * triangles));
    // A subtree gets a header when its parent spans more than 128 nodes (65
    // leaves): a split of that many gives each side more than a third, 22 leaves.
    m_SubtreeHeaders.reserve(int(triangles / 22 + 1));
}

void QuantizedTree::Quantize(const float point[3], bool upper, uint16_t out[3]) const {
    for (int k = 0; k < 3; ++k) {
        float v = (point[k] - m_bvhAabbMin[k]) * m_bvhQuantization[k];
        // An upper corner rounds up to an odd step, a lower one down to an even step.
        out[k] = upper ? uint16_t(int(v + 1.0f) | 1) : uint16_t(int(v) & 0xfffe);
    }
}

void QuantizedTree::Unquantize(const uint16_t quantized[3], float point[3]) const {
    for (int k = 0; k < 3; ++k) point[k] = float(quantized[k]) / m_bvhQuantization[k] + m_bvhAabbMin[k];
}

void QuantizedTree::ReadLeaves(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices) {
    size_t triangles = indices.size() / 3;
    leaves_.resize(triangles);
    merged_.resize(triangles);
    entries_.resize(triangles);
    for (size_t t = 0; t < triangles; ++t) {
        const glm::vec3& a = vertices[size_t(indices[3 * t])];
        const glm::vec3& b = vertices[size_t(indices[3 * t + 1])];
        const glm::vec3& c = vertices[size_t(indices[3 * t + 2])];
        float low[3], high[3];
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(std::min(std::min(BT_LARGE_FLOAT, a[k]), b[k]), c[k]);
            high[k] = std::max(std::max(std::max(-BT_LARGE_FLOAT, a[k]), b[k]), c[k]);
            // Bullet widens a box thinner than 2 mm by 1 mm on either side.
            if (high[k] - low[k] < 0.002f) {
                high[k] += 0.001f;
                low[k] -= 0.001f;
            }
        }
        btQuantizedBvhNode& leaf = leaves_[t];
        Quantize(low, false, leaf.m_quantizedAabbMin);
        Quantize(high, true, leaf.m_quantizedAabbMax);
        leaf.m_escapeIndexOrTriangleIndex = int(t);  // part 0
        // The box as the splits and the merges above see it: unquantized.
        Unquantize(leaf.m_quantizedAabbMin, low);
        Unquantize(leaf.m_quantizedAabbMax, high);
        Entry& entry = entries_[t];
        for (int k = 0; k < 3; ++k) entry.centre[k] = 0.5f * (high[k] + low[k]);
        entry.triangle = int(t);
        Quantize(low, false, merged_[t].low);
        Quantize(high, true, merged_[t].high);
    }
}

QuantizedTree::Box QuantizedTree::BuildNode(int start, int end) {
    if (end - start == 1) {
        int triangle = entries_[size_t(start)].triangle;
        m_quantizedContiguousNodes[m_curNodeIndex++] = leaves_[size_t(triangle)];
        return merged_[size_t(triangle)];
    }
    float means[3];
    int axis = SplitAxis(start, end, means);
    int split = Partition(start, end, axis, means[axis]);
    int node = m_curNodeIndex++;
    int left = m_curNodeIndex;
    Box leftBox = BuildNode(start, split);
    int right = m_curNodeIndex;
    Box rightBox = BuildNode(split, end);
    Box box = empty_;
    for (int k = 0; k < 3; ++k) {
        box.low[k] = std::min({box.low[k], leftBox.low[k], rightBox.low[k]});
        box.high[k] = std::max({box.high[k], leftBox.high[k], rightBox.high[k]});
    }
    btQuantizedBvhNode& internal = m_quantizedContiguousNodes[node];
    std::copy_n(box.low, 3, internal.m_quantizedAabbMin);
    std::copy_n(box.high, 3, internal.m_quantizedAabbMax);
    int nodes = m_curNodeIndex - node;
    // Too large to walk as one piece: each child that is small enough becomes a subtree of its own.
    if (nodes * int(sizeof(btQuantizedBvhNode)) > MAX_SUBTREE_SIZE_IN_BYTES)
        for (int child : {left, right})
            if (SubtreeNodes(child) * int(sizeof(btQuantizedBvhNode)) <= MAX_SUBTREE_SIZE_IN_BYTES)
                AddSubtreeHeader(child);
    internal.m_escapeIndexOrTriangleIndex = -nodes;
    return box;
}

// The axis of the largest variance of the centres, and their means.
int QuantizedTree::SplitAxis(int start, int end, float means[3]) const {
    float count = float(end - start);
    float sum[3] = {0.0f, 0.0f, 0.0f};
    for (int i = start; i < end; ++i)
        for (int k = 0; k < 3; ++k) sum[k] += entries_[size_t(i)].centre[k];
    float inverse = 1.0f / count;
    for (int k = 0; k < 3; ++k) means[k] = sum[k] * inverse;
    float variance[3] = {0.0f, 0.0f, 0.0f};
    for (int i = start; i < end; ++i)
        for (int k = 0; k < 3; ++k) {
            float d = entries_[size_t(i)].centre[k] - means[k];
            variance[k] += d * d;
        }
    float inverseLess = 1.0f / (count - 1.0f);
    for (float& v : variance) v *= inverseLess;
    if (variance[0] < variance[1]) return variance[1] < variance[2] ? 2 : 1;
    return variance[0] < variance[2] ? 2 : 0;
}

// Moves the entries whose centre lies above `value` on the axis to the front,
// in Bullet's order of swaps; gives where the second child starts. A split too
// near either end gives way to the middle.
int QuantizedTree::Partition(int start, int end, int axis, float value) {
    int split = start;
    for (int i = start; i < end; ++i)
        if (entries_[size_t(i)].centre[axis] > value) std::swap(entries_[size_t(i)], entries_[size_t(split++)]);
    int count = end - start, third = count / 3;
    if (split <= start + third || split >= end - 1 - third) split = start + count / 2;
    return split;
}

int QuantizedTree::SubtreeNodes(int node) const {
    const btQuantizedBvhNode& root = m_quantizedContiguousNodes[node];
    return root.isLeafNode() ? 1 : root.getEscapeIndex();
}

void QuantizedTree::AddSubtreeHeader(int node) {
    btBvhSubtreeInfo& header = m_SubtreeHeaders.expand();
    header.setAabbFromQuantizeNode(m_quantizedContiguousNodes[node]);
    header.m_rootNodeIndex = node;
    header.m_subtreeSize = SubtreeNodes(node);
    std::fill_n(header.m_padding, 3, 0);
}

}  // namespace engine
