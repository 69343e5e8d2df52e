#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The engine's seedable random source.
class Random {
public:
    explicit Random(uint64_t seed = std::random_device{}()) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Whole number in [a, b], both ends included.
    int range(int a, int b);
    // Number in [a, b].
    float range(float a, float b);
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
