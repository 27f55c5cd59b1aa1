#pragma once
// Turns a delivered event into its analytics record when its class carries the analytics-event
// mark. The marks live in the event catalogue (src/core/events/EventCatalogue.cpp): the class's
// IsAnalyticsEvent, and the fields described with the analytics flag. Exactly those fields are
// reported, under their own names; enumerations as their member names, numbers in decimal,
// booleans as "true" or "false".
#include <optional>

#include "src/analytics/AnalyticsSerializedEvent.h"

namespace Nimbo {
class EventProcessed;
namespace Internal {
class AbstractEvent;
}
} // namespace Nimbo

namespace Analytics::Internal {

class AnalyticsEventSerializer {
public:
    AnalyticsEventSerializer() = delete;

    // The record of the event that `eventData` reports; nothing for an unmarked class.
    static std::optional<AnalyticsSerializedEvent> Serialize(const Nimbo::EventProcessed& eventData);
    static std::optional<AnalyticsSerializedEvent> Serialize(const Nimbo::Internal::AbstractEvent& event);
};

} // namespace Analytics::Internal
