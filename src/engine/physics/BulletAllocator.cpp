/*
 * Points Bullet's allocation hooks at BlockHeap.
 */
#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include "engine/core/BlockHeap.h"

namespace engine {

bool BulletAllocator::Install() {
    btAlignedAllocSetCustom(BlockHeap::Allocate, BlockHeap::Free);
    // The constant result lets a static initializer make the call.
    return true;
}

}  // namespace engine
