/*
 * Reports how an advertisement request ended: the type asked for, the result and the id of its
 * source. Built without arguments, it holds zero enum values and an empty id.
 */
#pragma once
// The answer to an advertisement request.
#include <string>

#include "src/core/events/Event.h"
#include "src/core/types/AdResult.h"
#include "src/core/types/AdType.h"

class AdFinished : public Nimbo::Event<AdFinished> {
public:
    static constexpr const char* ClassName = "AdFinished";
    static constexpr bool IsAnalyticsEvent = true;
    AdFinished() = default;
    // The leading :: reaches the global enum types, which the members of the same name hide inside
    // the class.
    AdFinished(::AdType adType, ::AdResult adResult, std::string sourceId)
        : AdType(adType), AdResult(adResult), SourceId(std::move(sourceId)) {}

    ::AdType AdType{};
    ::AdResult AdResult{};
    std::string SourceId;
};
