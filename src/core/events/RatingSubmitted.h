/*
 * Carries the chosen rating and is marked for analytics; created empty, it holds 0.
 */
#pragma once
// The player chose a rating.
#include "src/core/events/Event.h"

class RatingSubmitted : public Nimbo::Event<RatingSubmitted> {
public:
    static constexpr const char* ClassName = "RatingSubmitted";
    static constexpr bool IsAnalyticsEvent = true;
    RatingSubmitted() = default;
    explicit RatingSubmitted(int rating) : Rating(rating) {}

    int Rating = 0;
};
