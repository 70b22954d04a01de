#pragma once

namespace engine {

// Bullet takes its memory from the BlockHeap: the shapes, collision objects,
// broadphase entries and trees of volumes that leave and join again are
// made in blocks kept from the last ones.
class BulletAllocator {
public:
    // Makes the BlockHeap Bullet's heap; done once, before main (PhysicsWorld.cpp),
    // before Bullet has allocated anything.
    static bool Install();
};

}  // namespace engine
