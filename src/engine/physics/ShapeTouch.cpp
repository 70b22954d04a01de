#include "engine/physics/ShapeTouch.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

// A shape as its core and margin, in world space.
struct Rounded {
    enum Kind { Point, Segment, Box } kind;
    const btTransform* pose;
    btVector3 half;  // a segment's half along Y, or a box core's half extents
    btScalar margin;
};

std::optional<Rounded> RoundedOf(const btCollisionShape& shape, const btTransform& pose) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
            return Rounded{Rounded::Point, &pose, btVector3(0, 0, 0), radius};
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            if (capsule.getUpAxis() != 1) return std::nullopt;
            return Rounded{Rounded::Segment, &pose, btVector3(0, capsule.getHalfHeight(), 0), capsule.getRadius()};
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            const btVector3& core = box.getHalfExtentsWithoutMargin();
            // A core thinner than the doubt leaves Bullet's box hard to foresee.
            if (core.x() < kUnsure || core.y() < kUnsure || core.z() < kUnsure) return std::nullopt;
            return Rounded{Rounded::Box, &pose, core, box.getMargin()};
        }
        default: return std::nullopt;
    }
}

// Distance from a point in a box's frame to its core.
btScalar PointToBox(const btVector3& p, const btVector3& half) {
    btVector3 outside(std::max(btFabs(p.x()) - half.x(), btScalar(0)), std::max(btFabs(p.y()) - half.y(), btScalar(0)),
                      std::max(btFabs(p.z()) - half.z(), btScalar(0)));
    return outside.length();
}

btScalar PointToSegment(const btVector3& p, const btVector3& from, const btVector3& to) {
    btVector3 along = to - from;
    btScalar length2 = along.length2();
    btScalar t = length2 > 0 ? btClamped((p - from).dot(along) / length2, btScalar(0), btScalar(1)) : btScalar(0);
    return (p - (from + along * t)).length();
}

// The distance from a box's core to a segment (in its frame) is convex along
// the segment: a golden-section search narrows its nearest point down to a
// few millionths of the segment's length.
btScalar SegmentToBox(const btVector3& from, const btVector3& to, const btVector3& half) {
    constexpr btScalar kGolden = 0.6180339887f;
    constexpr int kSteps = 32;
    auto at = [&](btScalar t) { return PointToBox(from + (to - from) * t, half); };
    btScalar lo = 0, hi = 1;
    btScalar x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    btScalar f1 = at(x1), f2 = at(x2);
    for (int i = 0; i < kSteps; ++i) {
        if (f1 <= f2) {
            hi = x2, x2 = x1, f2 = f1;
            x1 = hi - kGolden * (hi - lo), f1 = at(x1);
        } else {
            lo = x1, x1 = x2, f1 = f2;
            x2 = lo + kGolden * (hi - lo), f2 = at(x2);
        }
    }
    return std::min({f1, f2, at(0), at(1)});
}

btVector3 End(const Rounded& r, btScalar side) { return (*r.pose)(r.half * side); }

// The distance between two cores, the first of a kind not after the second's.
std::optional<btScalar> CoreDistance(const Rounded& a, const Rounded& b) {
    if (a.kind == Rounded::Point && b.kind == Rounded::Point)
        return (a.pose->getOrigin() - b.pose->getOrigin()).length();
    if (a.kind == Rounded::Point && b.kind == Rounded::Segment)
        return PointToSegment(a.pose->getOrigin(), End(b, -1), End(b, 1));
    if (a.kind == Rounded::Point && b.kind == Rounded::Box)
        return PointToBox(b.pose->invXform(a.pose->getOrigin()), b.half);
    if (a.kind == Rounded::Segment && b.kind == Rounded::Box)
        return SegmentToBox(b.pose->invXform(End(a, -1)), b.pose->invXform(End(a, 1)), b.half);
    return std::nullopt;
}

}  // namespace

Touch ShapesTouch(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                  const btTransform& poseB) {
    std::optional<Rounded> first = RoundedOf(a, poseA), second = RoundedOf(b, poseB);
    if (!first || !second) return Touch::Ask;
    if (first->kind > second->kind) std::swap(first, second);
    std::optional<btScalar> distance = CoreDistance(*first, *second);
    if (!distance) return Touch::Ask;
    btScalar gap = *distance - (first->margin + second->margin);
    return gap > kUnsure ? Touch::No : gap < -kUnsure ? Touch::Yes : Touch::Ask;
}

}  // namespace engine
