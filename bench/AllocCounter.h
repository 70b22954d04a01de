#pragma once
#include <cstdint>

// Counts heap allocations made through operator new and through malloc, calloc
// and realloc (Recast and Detour allocate with malloc, Bullet with calloc), on
// every thread, for the `allocs_per_frame` counters.
namespace alloc_counter {
uint64_t Count();
}
