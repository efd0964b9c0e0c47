#pragma once

#include <cstdint>

// Deterministic white noise and random choices (xorshift32): the same seed gives the same sound.
class NoiseSource
{
public:
    explicit NoiseSource(std::uint32_t seed) : state(seed != 0 ? seed : 0x9e3779b9u) {}

    std::uint32_t nextBits()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

    // Uniform in [-1, 1).
    float white() { return static_cast<float>(nextBits() >> 8) * (2.0f / 16777216.0f) - 1.0f; }

    // Uniform in [0, 1).
    double unit() { return static_cast<double>(nextBits() >> 8) / 16777216.0; }

    // Uniform integer in [0, count).
    int below(int count) { return count > 0 ? static_cast<int>(unit() * count) : 0; }

    bool chance(double probability) { return unit() < probability; }

private:
    std::uint32_t state;
};
