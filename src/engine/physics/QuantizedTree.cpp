#include "engine/physics/QuantizedTree.h"

#include <utility>

namespace engine {

// Every step below does Bullet's float operations in Bullet's order, so that
// each rounding, and with it every box and split, comes out the same.

namespace {

template <typename V>
V Min(V a, V b) {
    return b < a ? b : a;  // as Bullet's btSetMin
}
template <typename V>
V Max(V a, V b) {
    return a < b ? b : a;  // as Bullet's btSetMax
}

}  // namespace

void QuantizedTree::Build(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
                          const btVector3& low, const btVector3& high) {
    setQuantizationValues(low, high);  // Bullet's own: the bounds and scale, and quantization on
    origin_ = Lanes{m_bvhAabbMin.x(), m_bvhAabbMin.y(), m_bvhAabbMin.z(), 0.0f};
    scale_ = Lanes{m_bvhQuantization.x(), m_bvhQuantization.y(), m_bvhQuantization.z(), 1.0f};
    // A node's box starts as the tree's bounds turned inside out, quantized.
    empty_.low = QuantizeLower(Lanes{m_bvhAabbMax.x(), m_bvhAabbMax.y(), m_bvhAabbMax.z(), 0.0f});
    empty_.high = QuantizeUpper(origin_);
    ReadLeaves(vertices, indices);
    int triangles = int(leaves_.size());
    // Every node is written but the last, which stays zero as in Bullet's.
    m_quantizedContiguousNodes.resizeNoInitialize(2 * triangles);
    m_quantizedContiguousNodes[2 * triangles - 1] = btQuantizedBvhNode{};
    m_SubtreeHeaders.resize(0);
    m_curNodeIndex = 0;
    BuildNode(0, triangles);
    if (m_SubtreeHeaders.size() == 0) AddSubtreeHeader(0);
    m_subtreeHeaderCount = m_SubtreeHeaders.size();
}

void QuantizedTree::Reserve(size_t triangles) {
    leaves_.reserve(triangles);
    merged_.reserve(triangles);
    order_.reserve(triangles);
    centres_.reserve(triangles);
    m_quantizedContiguousNodes.reserve(int(2 * triangles));
    // A subtree gets a header when its parent spans more than 128 nodes (65
    // leaves): a split of that many gives each side more than a third, 22 leaves.
    m_SubtreeHeaders.reserve(int(triangles / 22 + 1));
}

QuantizedTree::IntLanes QuantizedTree::QuantizeLower(Lanes point) const {
    return __builtin_convertvector((point - origin_) * scale_, IntLanes) & 0xfffe;
}

QuantizedTree::IntLanes QuantizedTree::QuantizeUpper(Lanes point) const {
    return __builtin_convertvector((point - origin_) * scale_ + 1.0f, IntLanes) | 1;
}

QuantizedTree::Lanes QuantizedTree::Unquantize(IntLanes quantized) const {
    return __builtin_convertvector(quantized, Lanes) / scale_ + origin_;
}

void QuantizedTree::ReadLeaves(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices) {
    size_t triangles = indices.size() / 3;
    leaves_.resize(triangles);
    merged_.resize(triangles);
    order_.resize(triangles);
    centres_.resize(triangles);
    for (size_t t = 0; t < triangles; ++t) {
        auto corner = [&](size_t i) {
            const glm::vec3& v = vertices[size_t(indices[3 * t + i])];
            return Lanes{v.x, v.y, v.z, 0.0f};
        };
        Lanes a = corner(0), b = corner(1), c = corner(2);
        Lanes low = Min(Min(Min(Lanes{} + BT_LARGE_FLOAT, a), b), c);
        Lanes high = Max(Max(Max(Lanes{} - BT_LARGE_FLOAT, a), b), c);
        // Bullet widens a box thinner than 2 mm by 1 mm on either side.
        auto thin = high - low < 0.002f;
        high = thin ? high + 0.001f : high;
        low = thin ? low - 0.001f : low;
        IntLanes lower = QuantizeLower(low), upper = QuantizeUpper(high);
        btQuantizedBvhNode& leaf = leaves_[t];
        for (int k = 0; k < 3; ++k) {
            leaf.m_quantizedAabbMin[k] = static_cast<unsigned short>(lower[k]);
            leaf.m_quantizedAabbMax[k] = static_cast<unsigned short>(upper[k]);
        }
        leaf.m_escapeIndexOrTriangleIndex = int(t);  // part 0
        // The box as the splits and the merges above see it: unquantized.
        low = Unquantize(lower);
        high = Unquantize(upper);
        centres_[t] = 0.5f * (high + low);
        order_[t] = int(t);
        merged_[t] = Box{QuantizeLower(low), QuantizeUpper(high)};
    }
}

QuantizedTree::Box QuantizedTree::BuildNode(int start, int end) {
    if (end - start == 1) {
        size_t triangle = size_t(order_[size_t(start)]);
        m_quantizedContiguousNodes[m_curNodeIndex++] = leaves_[triangle];
        return merged_[triangle];
    }
    float mean;
    int axis = SplitAxis(start, end, mean);
    int split = Partition(start, end, axis, mean);
    int node = m_curNodeIndex++;
    int left = m_curNodeIndex;
    Box leftBox = BuildNode(start, split);
    int right = m_curNodeIndex;
    Box rightBox = BuildNode(split, end);
    Box box{Min(empty_.low, Min(leftBox.low, rightBox.low)), Max(empty_.high, Max(leftBox.high, rightBox.high))};
    btQuantizedBvhNode& internal = m_quantizedContiguousNodes[node];
    for (int k = 0; k < 3; ++k) {
        internal.m_quantizedAabbMin[k] = static_cast<unsigned short>(box.low[k]);
        internal.m_quantizedAabbMax[k] = static_cast<unsigned short>(box.high[k]);
    }
    int nodes = m_curNodeIndex - node;
    // Too large to walk as one piece: each child that is small enough becomes a subtree of its own.
    if (nodes * int(sizeof(btQuantizedBvhNode)) > MAX_SUBTREE_SIZE_IN_BYTES)
        for (int child : {left, right})
            if (SubtreeNodes(child) * int(sizeof(btQuantizedBvhNode)) <= MAX_SUBTREE_SIZE_IN_BYTES)
                AddSubtreeHeader(child);
    internal.m_escapeIndexOrTriangleIndex = -nodes;
    return box;
}

int QuantizedTree::SplitAxis(int start, int end, float& mean) const {
    float count = float(end - start);
    Lanes sum{};
    for (int i = start; i < end; ++i) sum += centres_[size_t(i)];
    Lanes means = sum * (1.0f / count);
    Lanes variance{};
    for (int i = start; i < end; ++i) {
        Lanes d = centres_[size_t(i)] - means;
        variance += d * d;
    }
    variance *= 1.0f / (count - 1.0f);
    int axis = variance[0] < variance[1] ? (variance[1] < variance[2] ? 2 : 1) : (variance[0] < variance[2] ? 2 : 0);
    mean = means[axis];
    return axis;
}

// Moves the leaves whose centre lies above the mean on the axis to the front,
// in Bullet's order of swaps; gives where the second child starts. A split too
// near either end gives way to the middle.
int QuantizedTree::Partition(int start, int end, int axis, float mean) {
    int split = start;
    for (int i = start; i < end; ++i)
        if (centres_[size_t(i)][axis] > mean) {
            std::swap(centres_[size_t(i)], centres_[size_t(split)]);
            std::swap(order_[size_t(i)], order_[size_t(split)]);
            ++split;
        }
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
    header.m_padding[0] = header.m_padding[1] = header.m_padding[2] = 0;
}

}  // namespace engine
