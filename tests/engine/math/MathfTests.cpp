/*
 * Pins down the scalar helpers: clamping, interpolation, tolerant comparison, wrapping and
 * rounding. The cases are independent calls with literal arguments, so no order matters. Exact
 * equality is used where the inputs and results allow it, and doctest::Approx where rounding may
 * creep in. Much of the weight lies on edge inputs such as empty ranges, negative zero, values
 * just below a wrap and exact halves.
 */
#include <doctest/doctest.h>

#include <type_traits>

#include "engine/math/Mathf.h"

using namespace engine;

TEST_CASE("Mathf: Clamp, Lerp and InverseLerp") {
    // Both assertions run at compile time: a float mixed with int limits must give float, or 0.5
    // would be truncated, while pure int arguments stay int.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(0.5f, 0, 1)), float>,
                  "mixed arguments clamp as float");
    static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 3)), int>);
    CHECK(Mathf::Clamp(-2.0f, -1.0f, 1.0f) == -1.0f);
    CHECK(Mathf::Clamp(2.0f, -1.0f, 1.0f) == 1.0f);
    CHECK(Mathf::Clamp(0.25f, 0, 1) == 0.25f);
    CHECK(Mathf::Clamp(7, 0, 3) == 3);
    CHECK(Mathf::Clamp01(1.5f) == 1.0f);

    CHECK(Mathf::Lerp(10.0f, 20.0f, 0.25f) == 12.5f);
    CHECK(Mathf::Lerp(10.0f, 20.0f, 2.0f) == 20.0f);
    CHECK(Mathf::Lerp(10.0f, 20.0f, -1.0f) == 10.0f);
    CHECK(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f) == 30.0f);

    CHECK(Mathf::InverseLerp(10.0f, 20.0f, 12.5f) == 0.25f);
    CHECK(Mathf::InverseLerp(10.0f, 20.0f, 30.0f) == 1.0f);
    // A reversed range works too: (12.5 - 20) / (10 - 20) = 0.75.
    CHECK(Mathf::InverseLerp(20.0f, 10.0f, 12.5f) == 0.75f);
    // Equal ends would divide zero by zero, so the agreed result is 0.
    CHECK(Mathf::InverseLerp(5.0f, 5.0f, 5.0f) == 0.0f);
}

TEST_CASE("Mathf: Sign, MoveTowards and Approximately") {
    // Zero counts as positive, and so does -0.0f, which compares equal to it.
    CHECK(Mathf::Sign(0.0f) == 1.0f);
    CHECK(Mathf::Sign(-0.0f) == 1.0f);
    CHECK(Mathf::Sign(-3.0f) == -1.0f);

    CHECK(Mathf::MoveTowards(0.0f, 10.0f, 3.0f) == 3.0f);
    CHECK(Mathf::MoveTowards(0.0f, -10.0f, 3.0f) == -3.0f);
    CHECK(Mathf::MoveTowards(9.0f, 10.0f, 3.0f) == 10.0f); // never overshoots

    CHECK(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    CHECK(Mathf::Approximately(1e6f, 1e6f + 0.5f)); // relative tolerance
    CHECK_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    // Near zero the tolerance must stay tiny enough to tell 1e-30 from 0.
    CHECK_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    CHECK(Mathf::Approximately(0.0f, -0.0f));
}

TEST_CASE("Mathf: Repeat, PingPong and angles wrap") {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // PingPong has a period of twice the length. For t = -1 and length 3, Repeat gives 2, while
    // PingPong wraps to 5 within 6 and returns 3 - |5 - 3| = 1.
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f}, {4.0f, 3.0f, 1.0f, 2.0f}, {-1.0f, 3.0f, 2.0f, 1.0f},
        {6.0f, 3.0f, 0.0f, 0.0f}, {3.0f, 3.0f, 0.0f, 3.0f}, {7.5f, 3.0f, 1.5f, 1.5f},
    };
    for (const Case& c : cases) {
        CAPTURE(c.t);
        CHECK(Mathf::Repeat(c.t, c.length) == doctest::Approx(c.repeat));
        CHECK(Mathf::PingPong(c.t, c.length) == doctest::Approx(c.pingPong));
    }
    // A hair below zero must not wrap to the length itself.
    CHECK(Mathf::Repeat(-1e-6f, 360.0f) < 360.0f);

    CHECK(Mathf::DeltaAngle(350.0f, 10.0f) == doctest::Approx(20.0f));
    CHECK(Mathf::DeltaAngle(10.0f, 350.0f) == doctest::Approx(-20.0f));
    // An exact half turn is reported as +180, not -180.
    CHECK(Mathf::DeltaAngle(0.0f, 540.0f) == doctest::Approx(180.0f));
    // The result is not wrapped: 350 + 20 * 0.5 stays 360 rather than becoming 0.
    CHECK(Mathf::LerpAngle(350.0f, 10.0f, 0.5f) == doctest::Approx(360.0f));
    CHECK(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f) == doctest::Approx(355.0f));
}

TEST_CASE("Mathf: SmoothStep interpolates with flat ends") {
    CHECK(Mathf::SmoothStep(2.0f, 4.0f, 0.0f) == 2.0f);
    CHECK(Mathf::SmoothStep(2.0f, 4.0f, 1.0f) == 4.0f);
    CHECK(Mathf::SmoothStep(2.0f, 4.0f, 0.5f) == doctest::Approx(3.0f));
    CHECK(Mathf::SmoothStep(2.0f, 4.0f, 7.0f) == 4.0f);
    // The curve is t * t * (3 - 2t), so 0.1 gives 0.01 * 2.8 = 0.028.
    CHECK(Mathf::SmoothStep(0.0f, 1.0f, 0.1f) == doctest::Approx(0.028f));
}

TEST_CASE("Mathf: rounding to int sends halves to the even neighbour") {
    struct Case {
        float value;
        int round, floor, ceil;
    };
    // Only exact halves go to the even side: 2.5 gives 2 and 3.5 gives 4, while 2.5001 goes to 3
    // as the nearest integer.
    const Case cases[] = {
        {0.5f, 0, 0, 1},    {1.5f, 2, 1, 2},        {2.5f, 2, 2, 3},     {3.5f, 4, 3, 4},
        {-0.5f, 0, -1, 0},  {-1.5f, -2, -2, -1},    {-2.5f, -2, -3, -2}, {2.4999f, 2, 2, 3},
        {2.5001f, 3, 2, 3}, {-2.5001f, -3, -3, -2}, {7.0f, 7, 7, 7},     {100.5f, 100, 100, 101},
    };
    for (const Case& c : cases) {
        CAPTURE(c.value);
        CHECK(Mathf::RoundToInt(c.value) == c.round);
        CHECK(Mathf::FloorToInt(c.value) == c.floor);
        CHECK(Mathf::CeilToInt(c.value) == c.ceil);
    }
}
