#pragma once
// Hands every analytics record (AnalyticsEventInvoked) to the event-logging service of the
// platform (engine::Services::EventLog()), unchanged. At creation it starts the service with the
// app's version and the session switches: crash reporting, logging, the most detailed log level,
// in-app messaging, background sessions in the metrics.
//
// A service that needs an API key gets the running platform's EventLogKey of the key asset; off a
// phone, or with an empty key, the adapter stays uninitialised and drops every record, silently.
// The game's own record keeping (the local log and the collector) needs no key and always starts.
#include "engine/core/Behaviour.h"

class AnalyticsEventInvoked;

class EventLogAnalytics : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    void Initialize();
    bool IsInitialized() const { return isInitialized; }

private:
    void OnAnalyticsEventInvoked(const AnalyticsEventInvoked& e);
    bool isInitialized = false;
    bool listening = false;
};
