#pragma once
// The one shared, seedable generator. Float ranges include both ends, integer ranges include
// the minimum and exclude the maximum.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    static std::uint64_t Seed() { return seed; }

    static float value();                     // [0, 1], both ends included
    static float Range(float min, float max); // [min, max]
    static int Range(int min, int max);       // [min, max); min when max <= min
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
    static std::uint64_t NextBits();

private:
    static inline std::uint64_t seed = 0x5EED;
    static inline std::uint64_t state[2] = {0x9E3779B97F4A7C15ull, 0xD1B54A32D192ED03ull};
};

} // namespace engine
