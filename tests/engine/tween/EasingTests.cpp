/*
 * Pins down Easing::Evaluate by its values: the ends of the listed eases, chosen points on the
 * curves between them, and how far the Back eases swing out. The ends are compared with ==, since
 * a finished tween should land exactly on its target, and the points between with a tolerance. The
 * ease is captured as its enum number, which is what a failure prints.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <cmath>

#include "engine/tween/Easing.h"

using namespace engine;

namespace {
// Kept by hand: an ease added to the enum has its ends tested only once it is listed here.
constexpr Ease AllEases[] = {
    Ease::Linear,       Ease::InQuad,   Ease::OutQuad,   Ease::InOutQuad,  Ease::InCubic,   Ease::OutCubic,
    Ease::InOutCubic,   Ease::InBack,   Ease::OutBack,   Ease::InOutBack,  Ease::InSine,    Ease::OutSine,
    Ease::InOutSine,    Ease::InExpo,   Ease::OutExpo,   Ease::InOutExpo,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce};
}

TEST_CASE("every ease starts exactly at 0, ends exactly at 1 and clamps its input") {
    for (Ease ease : AllEases) {
        CAPTURE(static_cast<int>(ease));
        CHECK(Easing::Evaluate(ease, 0.0f) == 0.0f);
        CHECK(Easing::Evaluate(ease, 1.0f) == 1.0f);
        CHECK(Easing::Evaluate(ease, -0.5f) == 0.0f);
        CHECK(Easing::Evaluate(ease, 1.5f) == 1.0f);
        // NaN compares false with everything, so a clamp made of plain < and > would let it
        // through. It has to come out as the start value.
        CHECK(Easing::Evaluate(ease, std::nanf("")) == 0.0f);
    }
}

TEST_CASE("eases follow their curves between the ends") {
    struct Case {
        Ease ease;
        float t, expected;
    };
    const float quarterTurn = std::sqrt(0.5f);
    // InOutQuad at 0.25 gives 2 * 0.25 * 0.25 = 0.125, and InExpo at 0.5 gives 2 to the power -5 =
    // 0.03125. OutBounce first touches 1 at t = 1/2.75, and InBounce mirrors it, touching 0 at 1 -
    // 1/2.75.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 1.0f - quarterTurn},
        {Ease::OutSine, 0.5f, quarterTurn},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InBounce, 1.0f - 1.0f / 2.75f, 0.0f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        CAPTURE(static_cast<int>(c.ease));
        CAPTURE(c.t);
        CHECK(Easing::Evaluate(c.ease, c.t) == doctest::Approx(c.expected).epsilon(1e-4));
    }
}

TEST_CASE("Back eases swing past their ends by the overshoot") {
    auto extreme = [](Ease ease, float overshoot, bool highest) {
        // Starts far outside the range of the curves, so the first of the 999 samples replaces it.
        float best = highest ? -10.0f : 10.0f;
        for (int i = 1; i < 1000; ++i) {
            float v = Easing::Evaluate(ease, i / 1000.0f, overshoot);
            best = highest ? std::max(best, v) : std::min(best, v);
        }
        return best;
    };
    // The default swing is about 10% of the distance.
    CHECK(extreme(Ease::OutBack, Easing::DefaultOvershoot, true) == doctest::Approx(1.1).epsilon(0.01));
    CHECK(extreme(Ease::InBack, Easing::DefaultOvershoot, false) == doctest::Approx(-0.1).epsilon(0.01));
    CHECK(extreme(Ease::InOutBack, Easing::DefaultOvershoot, true) > 1.0f);
    CHECK(extreme(Ease::InOutBack, Easing::DefaultOvershoot, false) < 0.0f);
    CHECK(extreme(Ease::OutBack, 3.0f, true) > extreme(Ease::OutBack, Easing::DefaultOvershoot, true));
    // Without overshoot the Back eases are the cubic ones.
    for (float t : {0.2f, 0.5f, 0.8f}) {
        // With a zero overshoot only the cubic term is left: at t = 0.2 both sides give 1 - 0.8
        // cubed = 0.488.
        CHECK(Easing::Evaluate(Ease::OutBack, t, 0.0f) ==
              doctest::Approx(Easing::Evaluate(Ease::OutCubic, t)));
        CHECK(Easing::Evaluate(Ease::InBack, t, 0.0f) == doctest::Approx(Easing::Evaluate(Ease::InCubic, t)));
    }
}
