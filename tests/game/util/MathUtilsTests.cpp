/*
 * Holds the helpers of MathUtils and the two range types to exact results at their edges: ties,
 * limits of int, NaN, zero and negative input. Most number tests walk a small table, and CAPTURE
 * adds the row's input to a failure message. The random test seeds the engine's generator before
 * its first draw, so a failure comes back on the next run. The camera test sets the static screen
 * size before it asks for any bounds and resets it at the end.
 */
#include <doctest/doctest.h>

#include <climits>
#include <cmath>
#include <stdexcept>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "src/core/util/FloatRange.h"
#include "src/core/util/IntRange.h"
#include "src/core/util/MathUtils.h"

using engine::Vector2;
using engine::Vector3;

TEST_CASE("rounding to decimals and to whole numbers sends exact halves to the even neighbour") {
    // Scaled by 100 this is 12.5, a tie that goes down to the even 12; the next line's 37.5 goes
    // up to the even 38.
    CHECK(MathUtils::Round2dec(0.125f) == 0.12f);
    CHECK(MathUtils::Round2dec(0.375f) == 0.38f);
    CHECK(MathUtils::Round2dec(1.005f) == 1.0f); // 1.005f x 100 is exactly 100.5 in float
    CHECK(MathUtils::Round2dec(-0.125f) == -0.12f);
    CHECK(MathUtils::Round6dec(0.0000125f) == doctest::Approx(0.000012f).epsilon(1e-6));
    struct Case {
        float value;
        int nearest, ceiling, floor;
    };
    // Values beyond int saturate in all three functions: 1e20f gives INT_MAX even when rounding
    // down. With -2.5f the nearest even and the ceiling are both -2, and only the floor is -3.
    for (Case c : {Case{2.5f, 2, 3, 2}, Case{3.5f, 4, 4, 3}, Case{-2.5f, -2, -2, -3}, Case{0.4f, 0, 1, 0},
                   Case{1e20f, INT_MAX, INT_MAX, INT_MAX}, Case{-1e20f, INT_MIN, INT_MIN, INT_MIN}}) {
        CAPTURE(c.value);
        CHECK(MathUtils::RoundToInt(c.value) == c.nearest);
        CHECK(MathUtils::CeilToInt(c.value) == c.ceiling);
        CHECK(MathUtils::FloorToInt(c.value) == c.floor);
    }
    // Converting NaN to int with a plain cast is undefined in C++, so the helper has to settle on
    // a value itself, which is 0.
    CHECK(MathUtils::RoundToInt(std::nanf("")) == 0);
}

TEST_CASE("powers of two around a value") {
    struct Case {
        int value, ceil, floor;
    };
    // Zero and negative values count as 1, the smallest power an int can hold. 1 << 30 is the
    // largest one, so the ceiling of INT_MAX stays there instead of going on to 2^31, which would
    // overflow.
    for (Case c : {Case{0, 1, 1}, Case{1, 1, 1}, Case{2, 2, 2}, Case{3, 4, 2}, Case{4, 4, 4}, Case{5, 8, 4},
                   Case{9, 16, 8}, Case{17, 32, 16}, Case{1000, 1024, 512}, Case{-7, 1, 1},
                   Case{INT_MAX, 1 << 30, 1 << 30}}) {
        CAPTURE(c.value);
        CHECK(MathUtils::CeilPower2(c.value) == c.ceil);
        CHECK(MathUtils::FloorPower2(c.value) == c.floor);
    }
}

TEST_CASE("mod lands from 0 up to n, and n = 0 is an error") {
    struct Case {
        int x, n, result;
    };
    // The result takes the sign of n: 4 mod -3 is 4 - 6 = -2. INT_MIN with -1 has its own row
    // because the built-in % is undefined there, the quotient being too large for int.
    for (Case c : {Case{-1, 5, 4}, Case{7, 5, 2}, Case{-10, 5, 0}, Case{3, -1, 0}, Case{INT_MIN, -1, 0},
                   Case{INT_MAX, INT_MAX - 1, 1}, Case{-1, INT_MAX, INT_MAX - 1}, Case{4, -3, -2}}) {
        CAPTURE(c.x);
        CAPTURE(c.n);
        CHECK(MathUtils::mod(c.x, c.n) == c.result);
    }
    CHECK_THROWS_AS(MathUtils::mod(3, 0), std::domain_error);
}

TEST_CASE("small numeric helpers") {
    CHECK(MathUtils::Lerp(0, 10, 0.25f) == 2.5f);
    CHECK(MathUtils::Lerp(10, 0, 0.25f) == 7.5f);
    // The fraction is clamped to 0..1, so 2 stops at the end value and -1 at the start.
    CHECK(MathUtils::Lerp(0, 10, 2) == 10);
    CHECK(MathUtils::Lerp(0, 10, -1) == 0);
    CHECK(MathUtils::IsAlmostEqual(1.0f, 1.0000005f));
    CHECK_FALSE(MathUtils::IsAlmostEqual(1.0f, 1.00001f));
    // The second argument decides for the negative number only; 0 stays false and 2 stays true
    // whatever it says.
    CHECK(MathUtils::ToBool(-5, true));
    CHECK_FALSE(MathUtils::ToBool(-5, false));
    CHECK_FALSE(MathUtils::ToBool(0, true));
    CHECK(MathUtils::ToBool(2, false));
    CHECK(MathUtils::IsInRange(3, 3, 5));
    CHECK(MathUtils::IsInRange(5, 3, 5));
    CHECK_FALSE(MathUtils::IsInRange(6, 3, 5));
    // A positive angle turns counter-clockwise, x towards y. The results are compared as
    // approximate because the cosine of 90 degrees in radians does not come out as exactly 0 in
    // floating point.
    const Vector2 turned = MathUtils::RotateVector2({1, 0}, 90);
    CHECK(turned.x == doctest::Approx(0).epsilon(1e-6));
    CHECK(turned.y == doctest::Approx(1));
    const Vector3 byZ = MathUtils::RotateVector3ByZ({0, 2, 7}, 90);
    CHECK(byZ.x == doctest::Approx(-2));
    CHECK(byZ.z == 7);
    CHECK(MathUtils::UpdateVec3Y({1, 2, 3}, 9) == Vector3{1, 9, 3});
}

TEST_CASE("random helpers keep to their ranges and ends") {
    engine::Random::InitState(11);
    bool sawTrue = false, sawFalse = false;
    for (int i = 0; i < 500; ++i) {
        CHECK_FALSE(MathUtils::RandomChance(0));
        CHECK(MathUtils::RandomChance(1));
        const bool b = MathUtils::RandomBool();
        sawTrue = sawTrue || b;
        sawFalse = sawFalse || !b;
        const int sign = MathUtils::RandomSign();
        // The inner parentheses are needed: doctest takes a bare expression apart to print it and
        // does not accept || or && inside.
        CHECK((sign == 1 || sign == -1));
        const Vector2 unit = MathUtils::GetRandomNormalizedVector2();
        CHECK(unit.x >= 0);
        CHECK(unit.y >= 0);
        CHECK(unit.x * unit.x + unit.y * unit.y == doctest::Approx(1));
        const int whole = IntRange(3, 6).RandomValue();
        // The integer range leaves its upper end out, so 3 to 6 draws 3, 4 or 5; the float range
        // may reach both ends.
        CHECK((whole >= 3 && whole < 6));
        const float real = FloatRange(-1, 1).RandomValue();
        CHECK((real >= -1 && real <= 1));
    }
    CHECK((sawTrue && sawFalse));
    CHECK(IntRange(3, 6).Min() == 3);
    CHECK(FloatRange(-1, 1).Max() == 1);
}

TEST_CASE("camera helpers: the orthographic box and the world under a screen point") {
    testing::EngineFixture world;
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject* holder = engine::GameObject::Create("Camera");
    holder->transform()->SetPosition({1, 2, -10});
    auto* camera = holder->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 8;
    const engine::Bounds box = MathUtils::GetOrthographicBounds(*camera);
    // The box is centred on the camera's own position, z included, and its height is twice the
    // orthographic size, 2 x 8 = 16.
    CHECK(box.center == Vector3{1, 2, -10});
    CHECK(box.size().x == doctest::Approx(9.0f)); // 1080 / 1920 x 16
    CHECK(box.size().y == 16);
    CHECK(box.size().z == 200);
    // The centre of the screen lies on the camera's axis.
    const Vector2 centre = MathUtils::ScreenToWorldPosition({540, 960}, *camera);
    CHECK(centre.x == doctest::Approx(1));
    CHECK(centre.y == doctest::Approx(2));
    // A failed CHECK does not stop the test, so this line still runs and later tests do not
    // inherit the 1080 x 1920 screen.
    engine::Screen::Reset();
}
