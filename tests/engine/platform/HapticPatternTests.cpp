/*
 * Walks all haptic kinds by number and checks the shape of their vibration patterns, a list of
 * milliseconds in which on and off times alternate.
 */
#include <doctest/doctest.h>

#include "engine/platform/HapticPattern.h"

using namespace engine;

TEST_CASE("every haptic but None is a vibration pattern that starts and ends vibrating") {
    for (int i = 0; i < HapticKindCount; ++i) {
        auto kind = static_cast<HapticKind>(i);
        CAPTURE(ToString(kind));
        auto pattern = HapticPattern::Of(kind);
        if (kind == HapticKind::None) {
            CHECK(pattern.empty());
            continue;
        }
        // Required rather than checked, because an empty pattern has an even size and would only
        // add a second, misleading failure.
        REQUIRE_FALSE(pattern.empty());
        // navigator.vibrate reads odd positions as pauses: an even length would end on one.
        CHECK(pattern.size() % 2 == 1);
        for (int ms : pattern)
            CHECK(ms > 0);
    }
    // Impacts grow with their weight.
    CHECK(HapticPattern::Of(HapticKind::LightImpact)[0] < HapticPattern::Of(HapticKind::MediumImpact)[0]);
    CHECK(HapticPattern::Of(HapticKind::MediumImpact)[0] < HapticPattern::Of(HapticKind::HeavyImpact)[0]);
    // A value outside the enum gives an empty pattern, as None does.
    CHECK(HapticPattern::Of(static_cast<HapticKind>(42)).empty());
}
