/*
 * Implements the rounding, random, vector and camera helpers as stateless functions. Decimal and
 * nearest-integer rounding share RoundHalfEven, and the float-to-int conversions all end in
 * Saturated, which keeps the cast within range. Random results consume draws from the engine's
 * generator, so adding or removing a call shifts the later draws of a seeded run.
 */
#include "src/core/util/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace {

constexpr float DegreesToRadians = 0.017453292f;
// The highest power of two an int can hold; one more shift would leave the range.
constexpr int LargestPower2 = 1 << 30;

// Halves to the even neighbour whatever the floating-point environment says.
float RoundHalfEven(float value) {
    // The fraction is in [0, 1) for negative values too: -2.5 has floor -3 and fraction 0.5, and
    // as -3 is odd the result is -2.
    const float floor = std::floor(value);
    const float fraction = value - floor;
    if (fraction > 0.5f) return floor + 1;
    if (fraction < 0.5f) return floor;
    return std::fmod(floor, 2.0f) == 0 ? floor : floor + 1;
}

float RoundTo(float x, float scale) {
    const float scaled = x * scale;
    return RoundHalfEven(scaled) / scale;
}

int Saturated(float value) {
    // NaN has to leave before the cast, because converting it to int is undefined behaviour.
    if (std::isnan(value)) return 0;
    // Clamped as double because float can't represent 2147483647 and would round it up to
    // 2147483648, which is out of range for int.
    return static_cast<int>(std::clamp(static_cast<double>(value), -2147483648.0, 2147483647.0));
}

} // namespace

float MathUtils::Round2dec(float x) {
    return RoundTo(x, 100.0f);
}

float MathUtils::Round6dec(float x) {
    return RoundTo(x, 1000000.0f);
}

bool MathUtils::IsAlmostEqual(float x, float y) {
    return std::fabs(x - y) < 0.000001f;
}

int MathUtils::mod(int x, int n) {
    if (n == 0) throw std::domain_error("MathUtils::mod: division by zero");
    // Also keeps INT_MIN % -1, which overflows, out of the arithmetic.
    if (n == -1) return 0;
    // The sum of remainder and n can exceed int, hence the wider type. For x = -1 and n = 5: -1 +
    // 5 = 4, and 4 % 5 = 4. A negative n gives a result in (n, 0]: mod(3, -5) is -2.
    const long long wide = n;
    return static_cast<int>(((x % wide) + wide) % wide);
}

float MathUtils::Lerp(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Both branches start from the larger end. With a = 2, b = 10 and t = 0.25 this is 10 + (-8) *
    // 0.75 = 4.
    return a > b ? a + (b - a) * t : b + (a - b) * (1 - t);
}

bool MathUtils::RandomChance(float chance) {
    // The first test keeps a draw of exactly 0 from passing a zero chance; it also short-circuits,
    // so a chance of 0 or less uses up no draw.
    return chance > 0 && chance >= engine::Random::value();
}

bool MathUtils::RandomBool() {
    return engine::Random::Range(0, 2) != 0;
}

int MathUtils::RandomSign() {
    return RandomBool() ? -1 : 1;
}

engine::Vector2 MathUtils::GetRandomNormalizedVector2() {
    const float r = engine::Random::Range(0.0f, 1.0f);
    // The squares add up to r + (1 - r) = 1, so no division by a length is needed.
    return {std::sqrt(r), std::sqrt(1 - r)};
}

engine::Vector2 MathUtils::RotateVector2(const engine::Vector2& v, float degrees) {
    const float radians = degrees * DegreesToRadians;
    const float cos = std::cos(radians);
    const float sin = std::sin(radians);
    // Positive angles turn from +x towards +y: (1, 0) by 90 degrees becomes about (0, 1).
    return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

engine::Vector3 MathUtils::RotateVector3ByZ(const engine::Vector3& v, float degrees) {
    const engine::Vector2 turned = RotateVector2({v.x, v.y}, degrees);
    return {turned.x, turned.y, v.z};
}

engine::Vector2 MathUtils::ScreenToWorldPosition(const engine::Vector2& screenPosition,
                                                 const engine::Camera& camera) {
    const engine::Vector3 world =
        camera.ScreenToWorldPoint({screenPosition.x, screenPosition.y, camera.nearClipPlane});
    return {world.x, world.y};
}

engine::Bounds MathUtils::GetOrthographicBounds(const engine::Camera& camera) {
    const float height = static_cast<float>(engine::Screen::height());
    // A screen without height gives a box of zero width instead of a division by zero.
    const float aspect = height > 0 ? static_cast<float>(engine::Screen::width()) / height : 0;
    // orthographicSize is half the view's height: size 5 on a 1920 by 1080 screen gives a box 10
    // high and about 17.8 wide.
    const float viewHeight = 2 * camera.orthographicSize;
    return engine::Bounds::FromCenterSize(camera.transform()->position(),
                                          {aspect * viewHeight, viewHeight, 200});
}

int MathUtils::RoundToInt(float value) {
    return Saturated(RoundHalfEven(value));
}

int MathUtils::CeilToInt(float value) {
    return Saturated(std::ceil(value));
}

int MathUtils::FloorToInt(float value) {
    return Saturated(std::floor(value));
}

int MathUtils::CeilPower2(int value) {
    if (value < 2) return 1;
    // Without this exit the loop below would have to shift past 2^30 and overflow.
    if (value > LargestPower2) return LargestPower2;
    int power = 1;
    while (power < value)
        power <<= 1;
    return power;
}

int MathUtils::FloorPower2(int value) {
    if (value <= 1) return 1;
    int power = 1;
    // Comparing with value / 2 avoids doubling power past the int range. For 10 the limit is 5, so
    // power goes 1, 2, 4, 8 and stops at 8.
    while (power <= value / 2)
        power <<= 1;
    return power;
}
