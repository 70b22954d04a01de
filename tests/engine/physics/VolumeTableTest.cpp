// The volume table: a freed slot serves the next volume under a new generation,
// as a volume made anew (nothing of the last one left but room), and the old id
// finds nothing.
#include <gtest/gtest.h>
#include <string>
#include <vector>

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

// Freeing the one dead volume on its own leaves the table as a pass over all
// of them would: the rest in their order, the same ids served next.
TEST(VolumeTable, FreeingTheOnlyDeadVolumeMatchesAFullPass) {
    constexpr size_t kVolumes = 5;
    for (size_t dead : {size_t(0), size_t(2), kVolumes - 1}) {
        SCOPED_TRACE("dead volume " + std::to_string(dead));
        engine::VolumeTable full, only;
        std::vector<engine::PhysicsVolume*> inFull, inOnly;
        for (size_t i = 0; i < kVolumes; ++i) {
            inFull.push_back(&full.Add());
            inOnly.push_back(&only.Add());
        }
        full.Add().dead = true;  // freed earlier in both, so that the free list is not in slot order
        only.Add().dead = true;
        full.FreeDead();
        only.FreeDead();

        inFull[dead]->dead = inOnly[dead]->dead = true;
        full.FreeDead();
        only.FreeOnly(*inOnly[dead]);

        ASSERT_EQ(full.InOrder().size(), only.InOrder().size());
        for (size_t i = 0; i < full.InOrder().size(); ++i)
            EXPECT_EQ(full.InOrder()[i]->id.index, only.InOrder()[i]->id.index) << "place " << i;
        for (int next = 0; next < 2; ++next) {
            engine::VolumeId a = full.Add().id, b = only.Add().id;
            EXPECT_EQ(a.index, b.index) << "added next " << next;
            EXPECT_EQ(a.generation, b.generation) << "added next " << next;
        }
    }
}

}  // namespace
