#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// A heap for the libraries that take a custom allocator (Recast, Detour,
// Bullet): a freed block is kept for the next allocation of its size class
// instead of going back to the C heap, so what a level makes again and again
// (navigation meshes and crowds, volumes' shapes, objects and broadphase
// entries of sections hidden and shown) takes nothing new from the heap once
// the run has seen their sizes. A class that runs dry takes a batch of blocks
// at once, so it holds at most the peak of those libraries' use and a batch per class.
class BlockHeap {
public:
    // A block of at least `size` bytes, aligned for any type.
    static void* Allocate(size_t size);
    // Keeps `block` (from Allocate, or null) for the next allocation of its class.
    static void Free(void* block);
    // How many times blocks were taken from the C heap (a batch counts once).
    static uint64_t HeapBlocks();
};

}  // namespace engine
