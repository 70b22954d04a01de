#include "AllocCounter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> g_allocations{0};
thread_local uint64_t t_allocations = 0;

// Stacks are kept in fixed room: recording must not allocate itself.
constexpr int kMaxStacks = 4096, kDepth = 24;
void* g_stacks[kMaxStacks][kDepth];
int g_depths[kMaxStacks];
std::atomic<int> g_recorded{0};
thread_local bool t_recording = false;  // only the frames' thread records
thread_local bool t_inCounter = false;
int g_stacksFile = -1;

void Counted() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
    if (!t_recording || t_inCounter) return;
    t_inCounter = true;
    int i = g_recorded.fetch_add(1);
    if (i < kMaxStacks) g_depths[i] = backtrace(g_stacks[i], kDepth);
    t_inCounter = false;
}

bool OpenStacksFile() {
    const char* path = std::getenv("MIREVA_ALLOC_STACKS");
    if (!path) return false;
    g_stacksFile = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (g_stacksFile < 0) std::fprintf(stderr, "MIREVA_ALLOC_STACKS: cannot write '%s'\n", path);
    // The first backtrace loads the unwinder, which allocates: done here, outside any frame.
    void* warm[4];
    t_inCounter = true;
    backtrace(warm, 4);
    t_inCounter = false;
    return g_stacksFile >= 0;
}
}  // namespace

uint64_t alloc_counter::Count() { return t_allocations; }
uint64_t alloc_counter::CountAllThreads() { return g_allocations.load(std::memory_order_relaxed); }

void alloc_counter::StartStacks() {
    static const bool enabled = OpenStacksFile();
    g_recorded = 0;
    t_recording = enabled;
}

void alloc_counter::StopStacks() { t_recording = false; }

void alloc_counter::WriteStacks(const char* kind) {
    if (g_stacksFile < 0) return;
    int n = std::min(g_recorded.load(), kMaxStacks);
    for (int i = 0; i < n; ++i) {
        dprintf(g_stacksFile, "STACK %s\n", kind);
        backtrace_symbols_fd(g_stacks[i], g_depths[i], g_stacksFile);
    }
}

// malloc, calloc and realloc are counted by wrapping glibc's entry points
// (Bullet's allocator, a malloc and a memset, is compiled into calloc);
// operator new goes straight to glibc so that one allocation counts once.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* p, std::size_t size);
extern "C" void* malloc(std::size_t size) {
    Counted();
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
    Counted();
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
    Counted();
    return __libc_realloc(p, size);
}

void* operator new(std::size_t size) {
    Counted();
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
