#pragma once
// Numeric and random primitives for game code. Rounding to a whole number sends halves to the
// even neighbour, in 32-bit float as the designer values are; random draws come from the engine's
// shared generator, so a seeded run draws the same.
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

class MathUtils {
public:
    // x to 2 (or 6) decimals: 0.125 -> 0.12, 0.375 -> 0.38, and 1.005 -> 1 (1.005f x 100 is
    // exactly 100.5 in float).
    static float Round2dec(float x);
    static float Round6dec(float x);
    static bool IsAlmostEqual(float x, float y);
    // In [0, n) for n > 0 (mod(-1, 5) is 4); n = -1 gives 0; n = 0 throws std::domain_error.
    static int mod(int x, int n);
    // t clamped to [0, 1]; from a to b.
    static float Lerp(float a, float b, float t);

    // True when chance > 0 and a unit draw does not exceed it: 0 never, 1 always.
    static bool RandomChance(float chance);
    static bool RandomBool();
    // -1 or +1.
    static int RandomSign();
    // A unit vector in the first quadrant: (sqrt r, sqrt(1 - r)) for a draw r in [0, 1].
    static engine::Vector2 GetRandomNormalizedVector2();

    static engine::Vector2 RotateVector2(const engine::Vector2& v, float degrees);
    // x and y turned about the z axis, z kept.
    static engine::Vector3 RotateVector3ByZ(const engine::Vector3& v, float degrees);
    static engine::Vector3 UpdateVec3X(engine::Vector3 v, float x) { return v.x = x, v; }
    static engine::Vector3 UpdateVec3Y(engine::Vector3 v, float y) { return v.y = y, v; }
    static engine::Vector3 UpdateVec3Z(engine::Vector3 v, float z) { return v.z = z, v; }
    static engine::Vector2 UpdateVec2X(engine::Vector2 v, float x) { return v.x = x, v; }
    static engine::Vector2 UpdateVec2Y(engine::Vector2 v, float y) { return v.y = y, v; }

    // The world point under the screen position at the camera's near clip distance, as (x, y).
    static engine::Vector2 ScreenToWorldPosition(const engine::Vector2& screenPosition,
                                                 const engine::Camera& camera);
    // A box on the camera's position as wide and high as its orthographic view, 200 deep.
    static engine::Bounds GetOrthographicBounds(const engine::Camera& camera);

    // minimum <= value <= maximum.
    static bool IsInRange(int value, int minimum, int maximum) {
        return minimum <= value && value <= maximum;
    }
    // Nearest (halves to even), ceiling and floor, saturated to the range of int.
    static int RoundToInt(float value);
    static int CeilToInt(float value);
    static int FloorToInt(float value);
    // The smallest power of two not below value (1 below 2), and the largest not above it (1 up
    // to 1); both saturate at 2^30.
    static int CeilPower2(int value);
    static int FloorPower2(int value);
    // Above 0 true, 0 false, below 0 the default.
    static bool ToBool(int value, bool defaultValue) {
        return value > 0 ? true : value == 0 ? false : defaultValue;
    }
    static int ToInt(bool flag) { return flag ? 1 : 0; }
};
