#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// Room for `count` elements at once, doubling, so that a list filled and emptied
// frame after frame keeps its storage and soon stops reallocating.
template <class T>
void MakeRoom(std::vector<T>& v, size_t count) {
    if (v.capacity() < count) v.reserve(std::max(count, 2 * v.capacity()));
}

}  // namespace engine
