#pragma once
#include <cstddef>

namespace engine {

// A small number for each type asked about, given on first use and the same for
// every engine of the process, like the type's identity itself: an engine keeps
// what it holds per type (its systems, its newest registrations) in a table
// indexed by it, so that finding one costs an index rather than a hash of the type's name.
size_t NewTypeSlot();
template <class T>
size_t TypeSlot() {
    static const size_t slot = NewTypeSlot();
    return slot;
}

}  // namespace engine
