#pragma once
#include <cstddef>
#include <new>
#include <vector>

#include "engine/core/BlockHeap.h"

namespace engine {

// A block of the BlockHeap for an allocation that must not fail quietly.
inline void* TakeBlock(size_t size) {
    if (void* block = BlockHeap::Allocate(size)) return block;
    throw std::bad_alloc();
}

// A standard allocator over the BlockHeap: the lists of objects and components
// that are made again and again (instances of a template, kept ready) take their
// storage from the blocks the removed ones gave back, not from the C heap.
template <class T>
struct BlockAllocator {
    using value_type = T;

    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) {}

    T* allocate(size_t count) { return static_cast<T*>(TakeBlock(count * sizeof(T))); }
    void deallocate(T* items, size_t) { BlockHeap::Free(items); }

    template <class U>
    bool operator==(const BlockAllocator<U>&) const {
        return true;
    }
};

template <class T>
using BlockVector = std::vector<T, BlockAllocator<T>>;

}  // namespace engine
