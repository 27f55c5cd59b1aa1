/*
 * Checks curve evaluation against values worked out by hand: clamping, straight lines, cubic
 * segments, steps and jumps, and how keys are ordered and edited. Evaluate finds the two keys
 * around a time and blends them using the out tangent of the left key and the in tangent of the
 * right one.
 */
#include <doctest/doctest.h>

#include <limits>

#include "engine/math/AnimationCurve.h"

using namespace engine;

TEST_CASE("AnimationCurve: endpoints and clamping outside the keys") {
    // Steep tangents at the ends would extrapolate far if the curve did not hold its end values.
    AnimationCurve curve({Keyframe{1, 2, 5, 5}, Keyframe{3, -4, -7, -7}});
    CHECK(curve.Evaluate(1) == 2.0f);
    CHECK(curve.Evaluate(3) == -4.0f);
    CHECK(curve.Evaluate(0.5f) == 2.0f);
    CHECK(curve.Evaluate(-100) == 2.0f);
    CHECK(curve.Evaluate(3.5f) == -4.0f);
    CHECK(curve.Evaluate(std::numeric_limits<float>::infinity()) == -4.0f);

    // A curve without keys gives zero, and one with a single key gives that key's value at any
    // time.
    CHECK(AnimationCurve{}.Evaluate(1) == 0.0f);
    AnimationCurve single({Keyframe{2, 7}});
    CHECK(single.Evaluate(0) == 7.0f);
    CHECK(single.Evaluate(9) == 7.0f);
}

TEST_CASE("AnimationCurve: Linear follows the straight line") {
    AnimationCurve line = AnimationCurve::Linear(2, 10, 6, 2); // slope -2
    REQUIRE(line.Length() == 2);
    // The slope is (2 - 10) / (6 - 2) = -2, and both tangents facing the segment carry it.
    CHECK(line[0].outTangent == -2.0f);
    CHECK(line[1].inTangent == -2.0f);
    for (float t : {2.0f, 2.5f, 3.0f, 4.0f, 5.25f, 5.999f, 6.0f}) {
        CAPTURE(t);
        CHECK(line.Evaluate(t) == doctest::Approx(10.0f - 2.0f * (t - 2.0f)));
    }
    // Equal start and end times leave no slope to divide out, so a single key is made.
    CHECK(AnimationCurve::Linear(1, 3, 1, 5).Length() == 1);

    AnimationCurve constant = AnimationCurve::Constant(0, 4, 1.5f);
    CHECK(constant.Evaluate(2.7f) == doctest::Approx(1.5f));
}

TEST_CASE("AnimationCurve: Hermite segment with tangents matches the analytic cubic") {
    // The cubic with p(0) = 0, p'(0) = 3, p(2) = 1, p'(2) = -1 is p(t) = t^3/4 - 7t^2/4 + 3t.
    AnimationCurve curve({Keyframe{0, 0, 0, 3}, Keyframe{2, 1, -1, 0}});
    auto p = [](float t) { return 0.25f * t * t * t - 1.75f * t * t + 3.0f * t; };
    for (float t : {0.25f, 0.5f, 1.0f, 1.5f, 1.9f}) {
        CAPTURE(t);
        CHECK(curve.Evaluate(t) == doctest::Approx(p(t)).epsilon(1e-5));
    }
    // By the formula, p(1) = 0.25 - 1.75 + 3 = 1.5.
    CHECK(curve.Evaluate(1.0f) == doctest::Approx(1.5f));
    // The in tangent of the first key and the out tangent of the last play no part.
    AnimationCurve sameInside({Keyframe{0, 0, 99, 3}, Keyframe{2, 1, -1, -99}});
    CHECK(sameInside.Evaluate(0.7f) == doctest::Approx(curve.Evaluate(0.7f)));
}

TEST_CASE("AnimationCurve: EaseInOut has flat ends and a symmetric middle") {
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 1, 4, 3);
    CHECK(ease.Evaluate(0) == 1.0f);
    CHECK(ease.Evaluate(4) == 3.0f);
    CHECK(ease.Evaluate(2) == doctest::Approx(2.0f));
    // Time 1 is a quarter of the way, and the values span 2, so the result is 1 + 2 * 0.15625 =
    // 1.3125.
    CHECK(ease.Evaluate(1) == doctest::Approx(1.3125f)); // smoothstep(0.25) = 0.15625
    // A straight line would already have risen by 0.005 here; the eased curve rises by about
    // 0.00004.
    CHECK(ease.Evaluate(0.01f) - 1.0f < 1e-4f);          // zero slope at the start
}

TEST_CASE("AnimationCurve: many keys pick the right segment") {
    // Piecewise-linear data through (0, 0), (1, 4), (3, 0), (6, 6), (10, 6).
    AnimationCurve curve({Keyframe{3, 0, -2, 2}, Keyframe{0, 0, 4, 4}, Keyframe{10, 6, 0, 0},
                          Keyframe{1, 4, 4, -2}, Keyframe{6, 6, 2, 0}});
    REQUIRE(curve.Length() == 5);
    for (int i = 1; i < curve.Length(); ++i)
        CHECK(curve[i - 1].time < curve[i].time); // sorted on build
    struct Case {
        float t, value;
    };
    // Includes the keys themselves and points between them. For example, 4.5 lies halfway between
    // (3, 0) and (6, 6), which gives 3.
    const Case cases[] = {{0, 0}, {0.5f, 2}, {1, 4}, {2, 2}, {3, 0}, {4.5f, 3}, {6, 6}, {8, 6}, {10, 6}};
    for (const Case& c : cases) {
        CAPTURE(c.t);
        CHECK(curve.Evaluate(c.t) == doctest::Approx(c.value));
    }
}

TEST_CASE("AnimationCurve: AddKey keeps time order and refuses duplicates") {
    AnimationCurve curve;
    // AddKey returns the index where the key ends up: time 1 goes in front of 5 at index 0, then 3
    // lands between them at 1.
    CHECK(curve.AddKey(5, 50) == 0);
    CHECK(curve.AddKey(1, 10) == 0);
    CHECK(curve.AddKey(3, 30) == 1);
    // A refused key returns -1 and leaves the curve as it was: index 1 still holds the value 30
    // below. NaN is refused as well, since it has no place in the order.
    CHECK(curve.AddKey(3, 99) == -1);
    CHECK(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 1) == -1);
    REQUIRE(curve.Length() == 3);
    CHECK(curve[0] == Keyframe{1, 10});
    CHECK(curve[1] == Keyframe{3, 30});
    CHECK(curve[2] == Keyframe{5, 50});
    curve.RemoveKey(1);
    CHECK(curve.Length() == 2);
    // Removing the middle key moves the key at time 5 from index 2 to 1.
    CHECK(curve[1].time == 5.0f);
}

TEST_CASE("AnimationCurve: infinite tangents make a step, equal key times a jump") {
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({Keyframe{0, 1, 0, inf}, Keyframe{1, 5, inf, 0}});
    // An infinite tangent switches off blending: the left value holds right up to the next key,
    // whose value applies from its own time on.
    CHECK(step.Evaluate(0.99f) == 1.0f);
    CHECK(step.Evaluate(1.0f) == 5.0f);

    // Unlike AddKey, the constructor accepts two keys at time 1. The first ends the segment on the
    // left, and the second supplies the value at time 1 itself.
    AnimationCurve jump({Keyframe{0, 0}, Keyframe{1, 0}, Keyframe{1, 5}, Keyframe{2, 5}});
    CHECK(jump.Evaluate(0.999f) == doctest::Approx(0.0f));
    CHECK(jump.Evaluate(1.0f) == 5.0f);
    CHECK(jump.Evaluate(1.5f) == 5.0f);
}
