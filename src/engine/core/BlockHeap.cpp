#include "engine/core/BlockHeap.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <mutex>
#include <new>
#include <sanitizer/asan_interface.h>

namespace engine {

namespace {

// Each block starts with a header holding its class; the data follows, aligned as malloc aligns.
constexpr size_t kHeader = alignof(std::max_align_t);
// Classes step by a quarter of a power of two, so a block wastes at most a fifth of itself.
constexpr int kSteps = 4;
constexpr int kClasses = 64 * kSteps;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex lock;
    FreeBlock* free[kClasses] = {};
    uint64_t heapBlocks = 0;
};

Pool& ThePool() {
    static Pool* pool = new Pool;  // outlives every static that may still free a block
    return *pool;
}

// The class of a block of `bytes` (header included).
int ClassOf(size_t bytes) {
    int exponent = std::bit_width(bytes - 1) - 1;  // 2^exponent < bytes <= 2^(exponent+1)
    size_t base = size_t(1) << exponent;
    int step = int(((bytes - base) * kSteps + base - 1) / base);  // 1..kSteps quarters above base
    return exponent * kSteps + step - 1;
}

// The size of class `index`'s blocks, header included.
size_t BytesOf(int index) {
    size_t base = size_t(1) << (index / kSteps);
    return base + base / kSteps * size_t(index % kSteps + 1);
}

// A class that runs dry takes this many bytes of its blocks at once (a bigger block alone):
// what a level makes for a moment on top of what it holds, such as a character made
// before the one it replaces is freed, finds blocks kept rather than new ones.
constexpr size_t kBatchBytes = 16 * 1024;

// Keeps `block` for the next allocation of class `index`; the pool's lock is held.
void Keep(Pool& pool, int index, unsigned char* block) {
    // A kept block is out of bounds until it is handed out again: under AddressSanitizer a
    // use after free is still reported (as a use of poisoned memory) until the block serves again.
    ASAN_POISON_MEMORY_REGION(block + kHeader, BytesOf(index) - kHeader);
    auto* kept = reinterpret_cast<FreeBlock*>(block);
    kept->next = pool.free[index];
    pool.free[index] = kept;
}

// A block of class `index` from the C heap, with the rest of its batch kept.
unsigned char* TakeBatch(Pool& pool, int index) {
    const size_t bytes = BytesOf(index);
    const size_t count = std::max<size_t>(1, kBatchBytes / bytes);
    auto* batch = static_cast<unsigned char*>(std::malloc(bytes * count));
    if (!batch) return nullptr;
    std::lock_guard<std::mutex> guard(pool.lock);
    ++pool.heapBlocks;
    for (size_t i = count - 1; i > 0; --i) Keep(pool, index, batch + i * bytes);
    return batch;
}

}  // namespace

void* BlockHeap::Allocate(size_t size) {
    int index = ClassOf(std::max(size, kHeader) + kHeader);
    Pool& pool = ThePool();
    unsigned char* block = nullptr;
    {
        std::lock_guard<std::mutex> guard(pool.lock);
        if (FreeBlock* kept = pool.free[index]) {
            pool.free[index] = kept->next;
            block = reinterpret_cast<unsigned char*>(kept);
        }
    }
    if (!block) block = TakeBatch(pool, index);
    if (!block) return nullptr;
    *reinterpret_cast<int*>(block) = index;
    ASAN_UNPOISON_MEMORY_REGION(block + kHeader, size);
    return block + kHeader;
}

void BlockHeap::Free(void* data) {
    if (!data) return;
    unsigned char* block = static_cast<unsigned char*>(data) - kHeader;
    int index = *reinterpret_cast<int*>(block);
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    Keep(pool, index, block);
}

uint64_t BlockHeap::HeapBlocks() {
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    return pool.heapBlocks;
}

}  // namespace engine
