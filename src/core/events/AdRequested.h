/*
 * Carries the advertisement type and the id of the source that asks; AdFinished has the same two
 * fields, so a listener can compare an answer with its request.
 */
#pragma once
// A placement asks for an advertisement.
#include <string>

#include "src/core/events/Event.h"
#include "src/core/types/AdType.h"

class AdRequested : public Nimbo::Event<AdRequested> {
public:
    static constexpr const char* ClassName = "AdRequested";
    static constexpr bool IsAnalyticsEvent = true;
    AdRequested() = default;
    AdRequested(::AdType adType, std::string sourceId) : AdType(adType), SourceId(std::move(sourceId)) {}

    ::AdType AdType{};
    std::string SourceId;
};
