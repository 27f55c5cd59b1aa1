#pragma once
// The first session of a day, and the streak of days.
#include "src/core/events/Event.h"

class DailyActivityDetected : public Nimbo::Event<DailyActivityDetected> {
public:
    static constexpr const char* ClassName = "DailyActivityDetected";
    static constexpr bool IsAnalyticsEvent = true;
    DailyActivityDetected() = default;
    DailyActivityDetected(bool isFirstDailySession, int consecutiveDaysCount)
        : IsFirstDailySession(isFirstDailySession), ConsecutiveDaysCount(consecutiveDaysCount) {}

    bool IsFirstDailySession = false;
    int ConsecutiveDaysCount = 0;
};
