/*
 * Takes live heap bytes from the allocator and resident sizes from a line-by-line scan of the
 * process status file.
 */
#include "monkey/MemoryMeter.h"

#include <cstdio>
#include <cstring>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define MIREVA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIREVA_ASAN 1
#endif
#endif
#ifdef MIREVA_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace {

size_t StatusKiB(const char* field) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    // Stays 0 if the field is not found.
    size_t kib = 0;
    size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            std::sscanf(line + length + 1, "%zu", &kib);
            break;
        }
    std::fclose(status);
    return kib;
}

}  // namespace

namespace MemoryMeter {

size_t LiveHeapBytes() {
#ifdef MIREVA_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    struct mallinfo2 info = mallinfo2();
    // uordblks leaves out blocks obtained by mmap, so hblkhd is added to include large
    // allocations.
    return info.uordblks + info.hblkhd;
#endif
}

size_t ResidentKiB() { return StatusKiB("VmRSS"); }
size_t PeakResidentKiB() { return StatusKiB("VmHWM"); }

}  // namespace MemoryMeter
