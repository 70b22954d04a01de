#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// The heap of Recast and Detour: a freed block is
// kept for the next allocation of its size class instead of going back to the C
// heap, so the meshes, crowds, queries and Recast builds that a level makes again
// and again (sections hidden and shown) take nothing new from the heap once the
// run has seen their sizes. It holds at most the peak of navigation's own use.
class NavAllocator {
public:
    // Makes this the heap of Recast and Detour; done once, before main (NavMeshBuilder.cpp).
    static bool Install();
    // A block of at least `size` bytes, aligned for any type.
    static void* Allocate(size_t size);
    // Keeps `block` (from Allocate, or null) for the next allocation of its class.
    static void Free(void* block);
    // How many blocks were ever taken from the C heap.
    static uint64_t HeapBlocks();
};

}  // namespace engine
