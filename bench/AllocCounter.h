#pragma once
#include <cstdint>

// Counts heap allocations made through operator new and through malloc, calloc
// and realloc (Recast and Detour allocate with malloc, Bullet with calloc), for
// the `allocs_per_frame` counters: those of the thread that runs the frames,
// and apart from them those of the game's other threads (the next scene read
// in the background, the sound reader), which no frame waits for.
//
// With MIREVA_ALLOC_STACKS=FILE set, the call stacks of a frame's allocations are
// recorded too, and a benchmark writes them to FILE with the kind of frame they
// were made in; `scripts/alloc-stacks FILE KIND` groups and names them.
namespace alloc_counter {
// Allocations made so far by the calling thread.
uint64_t Count();
// Allocations made so far by every thread.
uint64_t CountAllThreads();
// Starts and stops recording the allocations' stacks (nothing without the variable).
void StartStacks();
void StopStacks();
// Writes the stacks recorded since the last StartStacks, marked with `kind`.
void WriteStacks(const char* kind);
}  // namespace alloc_counter
