#pragma once
#include <cstdint>

// Counts heap allocations made through operator new and through malloc
// (Bullet, Recast and Detour allocate with malloc), for the `allocs_per_frame` counters.
namespace alloc_counter {
uint64_t Count();
}
