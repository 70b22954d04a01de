#pragma once
#include <btBulletCollisionCommon.h>

namespace engine {

// What Bullet's exact test of two convex shapes would answer about their
// touching (a contact at a negative distance), where the shapes alone settle
// it. Bullet sees a sphere as its centre, a capsule as its axis and a box as
// its core (the box shrunk by its margin), each grown by its margin (the
// radius, for the round ones): two shapes touch when their cores lie nearer
// than their margins together. Within kUnsure of that, Bullet's own figure may
// fall either way, and so may the answer for shape pairs not worked out here
// (two boxes, two capsules, any other shape): those are Ask.
enum class Touch { No, Yes, Ask };

inline constexpr btScalar kUnsure = 0.01f;

Touch ShapesTouch(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                  const btTransform& poseB);

}  // namespace engine
