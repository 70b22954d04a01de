// The volume table: a freed slot serves the next volume under a new generation,
// as a volume made anew (nothing of the last one left but room), and the old id
// finds nothing.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsVolume.h"
#include "engine/physics/VolumeTable.h"

namespace {

TEST(VolumeTable, AFreedSlotServesTheNextVolumeFreshUnderANewGeneration) {
    engine::VolumeTable table;
    engine::PhysicsVolume& first = table.Add();
    engine::PhysicsVolume& kept = table.Add();
    engine::VolumeId firstId = first.id, keptId = kept.id;
    first.trigger = first.moving = first.inLevel = true;
    first.childIndex = 2;
    first.serial = 7;
    first.shape = std::make_unique<btSphereShape>(0.5f);
    first.own = std::make_unique<btCollisionObject>();
    first.posedFrom.chain.resize(3);
    first.posedFrom.known = true;

    first.dead = true;
    EXPECT_EQ(table.Find(firstId), nullptr) << "dead before it is freed";
    table.FreeDead();
    ASSERT_EQ(table.InOrder().size(), 1u);
    EXPECT_EQ(table.Find(keptId), &kept);

    engine::PhysicsVolume& again = table.Add();
    EXPECT_EQ(again.id.index, firstId.index) << "the freed slot";
    EXPECT_NE(again.id.generation, firstId.generation);
    EXPECT_EQ(table.Find(firstId), nullptr) << "the old id names no volume";
    EXPECT_EQ(table.Find(again.id), &again);
    EXPECT_FALSE(again.trigger || again.moving || again.inLevel || again.dead || again.posedFrom.known);
    EXPECT_EQ(again.childIndex, -1);
    EXPECT_EQ(again.serial, 0u);
    EXPECT_EQ(again.shape, nullptr);
    EXPECT_EQ(again.own, nullptr);
    EXPECT_TRUE(again.posedFrom.chain.empty());
    EXPECT_GE(again.posedFrom.chain.capacity(), 3u) << "the room of the pose inputs is kept";
    ASSERT_EQ(table.InOrder().size(), 2u);
    EXPECT_EQ(table.InOrder()[1], &again) << "last in the order of joining";
}

}  // namespace
