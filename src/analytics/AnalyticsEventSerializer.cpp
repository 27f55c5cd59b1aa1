/*
 * Builds a record by walking the event's descriptor: the EventProcessed overload unwraps the inner
 * event and hands it to the second overload, which looks up the descriptor and collects the
 * flagged fields as text.
 */
#include "src/analytics/AnalyticsEventSerializer.h"

#include "src/core/events/Event.h"
#include "src/core/events/EventRegistry.h"

namespace Analytics::Internal {

std::optional<AnalyticsSerializedEvent>
AnalyticsEventSerializer::Serialize(const Nimbo::EventProcessed& eventData) {
    if (!eventData.InnerEvent) return std::nullopt;
    return Serialize(*eventData.InnerEvent);
}

std::optional<AnalyticsSerializedEvent>
AnalyticsEventSerializer::Serialize(const Nimbo::Internal::AbstractEvent& event) {
    const Nimbo::EventDescriptor* descriptor = Nimbo::EventRegistry::Of(event);
    // No descriptor counts the same as no mark. A marked class without flagged fields still gets a
    // record, with an empty parameter map.
    if (!descriptor || !descriptor->analytics) return std::nullopt;
    std::optional<AnalyticsSerializedEvent> record(std::in_place, descriptor->name,
                                                   std::map<std::string, std::string>());
    for (const Nimbo::FieldDescriptor& field : descriptor->fields) {
        if (!field.analytics) continue;
        // Written straight into the record's own entry; a value that has no text stays empty.
        std::string& text = record->Parameters[field.name];
        if (!field.toText(event, text)) text.clear();
    }
    return record;
}

} // namespace Analytics::Internal
