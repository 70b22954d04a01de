/*
 * Hands out process-wide numbers from 0, atomically, so threads never share one.
 */
#include "engine/core/TypeSlot.h"

#include <atomic>

namespace engine {

size_t NewTypeSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

}  // namespace engine
