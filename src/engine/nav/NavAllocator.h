#pragma once

namespace engine {

// Recast and Detour take their memory from the BlockHeap.
class NavAllocator {
public:
    // Makes the BlockHeap the heap of Recast and Detour; done once, before main (NavMeshBuilder.cpp).
    static bool Install();
};

}  // namespace engine
