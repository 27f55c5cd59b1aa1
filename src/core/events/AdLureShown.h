#pragma once
// An offer to watch an advertisement was shown.
#include <string>

#include "src/core/events/Event.h"

class AdLureShown : public Nimbo::Event<AdLureShown> {
public:
    static constexpr const char* ClassName = "AdLureShown";
    static constexpr bool IsAnalyticsEvent = true;
    AdLureShown() = default;
    explicit AdLureShown(std::string sourceId) : SourceId(std::move(sourceId)) {}

    std::string SourceId;
};
