#pragma once
#include <cstddef>

// The process's memory: the heap bytes in use now (the allocator's own count,
// AddressSanitizer's in a sanitizer build) and, from /proc/self/status, the
// resident size now and its peak, in KiB (0 where there is no /proc).
namespace MemoryMeter {
size_t LiveHeapBytes();
size_t ResidentKiB();
size_t PeakResidentKiB();
}  // namespace MemoryMeter
