/*
 * Joins two event streams: registrations of global parameters collect in a list, and each
 * processed event that yields a record is topped up from that list and raised again as
 * AnalyticsEventInvoked. An event without a record goes no further.
 */
#include "src/analytics/AnalyticsDispatcher.h"

#include "src/analytics/AnalyticsEventSerializer.h"
#include "src/core/events/AnalyticsEventInvoked.h"

namespace {

// The template's three, and room for a few more, so that registering never grows the list.
constexpr std::size_t ExpectedParameters = 8;

} // namespace

void AnalyticsDispatcher::Awake() {
    registered.reserve(ExpectedParameters);
    Nimbo::EventProcessed::AddListener<&AnalyticsDispatcher::OnEventProcessed>(this);
    AnalyticsParameterRegistered::AddListener<&AnalyticsDispatcher::OnAnalyticsParameterRegistered>(this);
    listening = true;
}

void AnalyticsDispatcher::OnDestroy() {
    if (!listening) return;
    Nimbo::EventProcessed::RemoveListener<&AnalyticsDispatcher::OnEventProcessed>(this);
    AnalyticsParameterRegistered::RemoveListener<&AnalyticsDispatcher::OnAnalyticsParameterRegistered>(this);
    listening = false;
}

void AnalyticsDispatcher::OnEventProcessed(const Nimbo::EventProcessed& eventData) {
    auto record = Analytics::Internal::AnalyticsEventSerializer::Serialize(eventData);
    if (!record) return;
    // The parameters must be complete before the next line moves them out of the record.
    AddRegisteredParameters(record->Parameters);
    AnalyticsEventInvoked::Raise(std::move(record->EventId), std::move(record->Parameters));
}

void AnalyticsDispatcher::OnAnalyticsParameterRegistered(const AnalyticsParameterRegistered& e) {
    registered.emplace_back(&e);
}

void AnalyticsDispatcher::AddRegisteredParameters(std::map<std::string, std::string>& parameters) const {
    for (const auto& parameter : registered) {
        // The map being filled also serves as the test for duplicates: once the first "Currency"
        // is in, a second registration of that name is skipped and its ValueFunc is not called.
        if (!parameter->ValueFunc || parameters.find(parameter->Name) != parameters.end()) continue;
        parameters.emplace(parameter->Name, parameter->ValueFunc());
    }
}
