#pragma once
// The player declined the revive offer.
#include "src/core/events/Event.h"

class ReviveDeclined : public Nimbo::Event<ReviveDeclined> {
public:
    static constexpr const char* ClassName = "ReviveDeclined";
    static constexpr bool IsAnalyticsEvent = true;
    ReviveDeclined() = default;
};
