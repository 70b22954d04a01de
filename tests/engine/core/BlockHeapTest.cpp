// The heap of Recast, Detour and Bullet: a freed block serves the next allocation of its
// size class, every block holds what was asked for, and what is made again takes no new
// block from the C heap.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/BlockHeap.h"

namespace {

using engine::BlockHeap;

TEST(BlockHeap, AFreedBlockServesTheNextAllocationOfItsClassAndEveryBlockHoldsItsSize) {
    for (size_t size : {size_t(0), size_t(1), size_t(24), size_t(100), size_t(4096), size_t(32769), size_t(3) << 20}) {
        void* first = BlockHeap::Allocate(size);
        ASSERT_NE(first, nullptr) << size;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % alignof(std::max_align_t), 0u) << size;
        std::memset(first, 0xab, size);
        BlockHeap::Free(first);
        uint64_t heap = BlockHeap::HeapBlocks();
        void* again = BlockHeap::Allocate(size);
        EXPECT_EQ(again, first) << size << " bytes: the kept block";
        EXPECT_EQ(BlockHeap::HeapBlocks(), heap) << size;
        BlockHeap::Free(again);
    }
    // Blocks live at once are apart, and a bigger size does not take a smaller one's block.
    std::vector<unsigned char*> live;
    for (size_t size = 16; size < 70000; size = size * 3 / 2) {
        auto* block = static_cast<unsigned char*>(BlockHeap::Allocate(size));
        std::memset(block, int(live.size()), size);
        live.push_back(block);
    }
    size_t size = 16;
    for (size_t i = 0; i < live.size(); ++i, size = size * 3 / 2) {
        EXPECT_EQ(live[i][0], (unsigned char)i);
        EXPECT_EQ(live[i][size - 1], (unsigned char)i) << size << " bytes written over by another block";
        BlockHeap::Free(live[i]);
    }
    BlockHeap::Free(nullptr);
}

// Threads taking and giving back blocks of one class at once never get the same block.
TEST(BlockHeap, ThreadsAtOnceNeverShareABlock) {
    constexpr int kRounds = 20000, kHeld = 8;
    constexpr size_t kSize = 48;
    auto work = [](unsigned char mark, bool& clean) {
        for (int round = 0; round < kRounds; ++round) {
            unsigned char* held[kHeld];
            for (auto*& block : held) std::memset(block = static_cast<unsigned char*>(BlockHeap::Allocate(kSize)), mark, kSize);
            for (auto* block : held) clean = clean && block[0] == mark && block[kSize - 1] == mark;
            for (auto* block : held) BlockHeap::Free(block);
        }
    };
    bool cleanA = true, cleanB = true;
    std::thread a(work, 0xa1, std::ref(cleanA)), b(work, 0xb2, std::ref(cleanB));
    a.join();
    b.join();
    EXPECT_TRUE(cleanA && cleanB);
}

}  // namespace
