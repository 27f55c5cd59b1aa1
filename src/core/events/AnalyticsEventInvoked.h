/*
 * Carries an event id and its parameters as plain strings, both taken by value and moved into the
 * event. The map holds one value per parameter name, ordered by name.
 */
#pragma once
// An analytics record ready for the services.
#include <map>
#include <string>

#include "src/core/events/Event.h"

class AnalyticsEventInvoked : public Nimbo::Event<AnalyticsEventInvoked> {
public:
    static constexpr const char* ClassName = "AnalyticsEventInvoked";
    AnalyticsEventInvoked() = default;
    AnalyticsEventInvoked(std::string eventId, std::map<std::string, std::string> parameters)
        : EventId(std::move(eventId)), Parameters(std::move(parameters)) {}

    std::string EventId;
    std::map<std::string, std::string> Parameters;
};
