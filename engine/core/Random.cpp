/*
 * Expands a seed into two state words and turns the generator's 64-bit output into floats,
 * integers and points in a circle. The same seed and order of calls give the same results.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

void Random::InitState(std::uint64_t newSeed) {
    std::uint64_t x = newSeed;
    // SplitMix advances x, so the two words come from different inputs and cannot both be zero, a
    // state the generator would never leave.
    state[0] = SplitMix(x);
    state[1] = SplitMix(x);
}

// xoroshiro128+: small, fast and good enough for gameplay.
std::uint64_t Random::NextBits() {
    std::uint64_t s0 = state[0];
    std::uint64_t s1 = state[1];
    std::uint64_t result = s0 + s1;
    s1 ^= s0;
    state[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    state[1] = (s1 << 37) | (s1 >> 27);
    return result;
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextBits() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow an int. max itself is excluded: Range(3, 7) has
    // span 4 and gives 3 to 6.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextBits() % span));
}

Vector2 Random::insideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    // The square root spreads points evenly by area: a quarter of the draws fall within radius
    // 0.5, which holds a quarter of the circle.
    float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

} // namespace engine
