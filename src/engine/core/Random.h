#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The engine's one random source. Seeded once per run: from the clock unless
// a seed is given, so a seeded run repeats exactly.
class Random {
public:
    explicit Random(uint64_t seed = 1) : generator_(seed), seed_(seed) {}
    void Seed(uint64_t seed) {
        generator_.seed(seed);
        seed_ = seed;
    }
    uint64_t SeedValue() const { return seed_; }
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        uint64_t span = uint64_t(int64_t(maxExclusive) - minInclusive);
        // Rejection keeps the draw unbiased and the same on every platform.
        uint64_t limit = generator_.max() - (generator_.max() % span);
        uint64_t draw;
        do draw = generator_(); while (draw >= limit);
        return int(int64_t(minInclusive) + int64_t(draw % span));
    }

private:
    std::mt19937_64 generator_;
    uint64_t seed_;
};

}  // namespace engine
