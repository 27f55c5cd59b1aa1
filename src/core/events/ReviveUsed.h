/*
 * Declares an event without data whose IsAnalyticsEvent constant is true, which marks it for
 * analytics.
 */
#pragma once
// The player was revived.
#include "src/core/events/Event.h"

class ReviveUsed : public Nimbo::Event<ReviveUsed> {
public:
    static constexpr const char* ClassName = "ReviveUsed";
    static constexpr bool IsAnalyticsEvent = true;
    ReviveUsed() = default;
};
