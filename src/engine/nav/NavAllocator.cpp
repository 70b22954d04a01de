/*
 * Points both libraries at one heap, ignoring their lifetime hints. It must run before their first
 * allocation, since BlockHeap::Free later receives every block they release.
 */
#include "engine/nav/NavAllocator.h"

#include <DetourAlloc.h>
#include <RecastAlloc.h>

#include "engine/core/BlockHeap.h"

namespace engine {

namespace {

void* RecastAllocate(size_t size, rcAllocHint) { return BlockHeap::Allocate(size); }
void* DetourAllocate(size_t size, dtAllocHint) { return BlockHeap::Allocate(size); }

}  // namespace

bool NavAllocator::Install() {
    rcAllocSetCustom(RecastAllocate, BlockHeap::Free);
    dtAllocSetCustom(DetourAllocate, BlockHeap::Free);
    return true;
}

}  // namespace engine
