#pragma once
// One analytics record: the event's identifier (its class name) and its reported members as text.
#include <map>
#include <string>
#include <utility>

namespace Analytics::Internal {

struct AnalyticsSerializedEvent {
    AnalyticsSerializedEvent(std::string eventId, std::map<std::string, std::string> parameters)
        : EventId(std::move(eventId)), Parameters(std::move(parameters)) {}

    std::string EventId;
    std::map<std::string, std::string> Parameters;
};

} // namespace Analytics::Internal
