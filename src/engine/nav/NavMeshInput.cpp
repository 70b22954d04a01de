/*
 * Reduces the inputs of a mesh build to one 64-bit number, by which kept and baked meshes are
 * found. The bytes go in one after another, so changing the order or the set of values makes
 * existing bakes miss.
 */
#include "engine/nav/NavMeshInput.h"

namespace engine {

namespace {

struct Fnv1a {
    uint64_t value = 14695981039346656037ull;
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& v) {
        Add(&v, sizeof v);
    }
};

}  // namespace

uint64_t NavMeshInput::Hash() const {
    Fnv1a h;
    h.Add(params.radius);
    h.Add(params.height);
    h.Add(params.climb);
    h.Add(params.maxSlope);
    h.Add(params.cellSize);
    // The count goes in first, so that vertex bytes cannot pass for index bytes.
    h.Add(uint64_t(geometry.vertices.size()));
    h.Add(geometry.vertices.data(), geometry.vertices.size() * sizeof(glm::vec3));
    h.Add(uint64_t(geometry.indices.size()));
    h.Add(geometry.indices.data(), geometry.indices.size() * sizeof(int));
    // vector<bool> has no plain bytes to hash, so each flag is widened to one.
    for (bool w : walkable) h.Add(uint8_t(w));
    h.Add(uint64_t(doorways.size()));
    for (const NavBox& door : doorways) {
        h.Add(door.min);
        h.Add(door.max);
    }
    return h.value;
}

}  // namespace engine
