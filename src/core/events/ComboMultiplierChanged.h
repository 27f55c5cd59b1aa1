/*
 * Carries the multiplier as a plain int, stored without a range check, and is marked for
 * analytics; the default is 0.
 */
#pragma once
// The combo multiplier changed.
#include "src/core/events/Event.h"

class ComboMultiplierChanged : public Nimbo::Event<ComboMultiplierChanged> {
public:
    static constexpr const char* ClassName = "ComboMultiplierChanged";
    static constexpr bool IsAnalyticsEvent = true;
    ComboMultiplierChanged() = default;
    explicit ComboMultiplierChanged(int comboMultiplier) : ComboMultiplier(comboMultiplier) {}

    int ComboMultiplier = 0;
};
