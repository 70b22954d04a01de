#pragma once
#include <cstdint>
#include <glm/glm.hpp>

namespace texgen {

// Deterministic hash of a lattice point and a seed, 0..1.
float Hash(int x, int y, uint32_t seed);

// Value noise over texture coordinates, 0..1, with `cells` lattice cells
// across the picture and wrapping at its edges, so the picture tiles.
float Noise(glm::vec2 uv, int cells, uint32_t seed);

// Octaves of Noise, each twice the cells and half the weight of the one
// before; 0..1, still tiling.
float Fbm(glm::vec2 uv, int cells, int octaves, uint32_t seed);

// Thin lines where an Fbm crosses its middle: 1 on the line, 0 away from it.
float Ridge(glm::vec2 uv, int cells, int octaves, uint32_t seed, float width);

// A seeded sequence of numbers for placing strokes, spots and strands.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float Next();  // 0..1
    float Range(float a, float b) { return a + (b - a) * Next(); }

private:
    uint32_t state_;
};

}  // namespace texgen
