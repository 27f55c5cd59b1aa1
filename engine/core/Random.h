#pragma once
// The one shared, seedable generator. Float ranges include both ends, integer ranges include
// the minimum and exclude the maximum.
#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);

    static float value();                     // [0, 1], both ends included
    static float Range(float min, float max); // [min, max]
    static int Range(int min, int max);       // [min, max); min when max <= min
    static Vector2 insideUnitCircle();

private:
    static std::uint64_t NextBits();
    static inline std::uint64_t state[2] = {0x9E3779B97F4A7C15ull, 0xD1B54A32D192ED03ull};
};

} // namespace engine
