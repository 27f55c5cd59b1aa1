/*
 * Bridges AnalyticsEventInvoked to the event-log service. Awake first tries to start the service
 * and then subscribes whatever the outcome; the outcome is kept in isInitialized, which is checked
 * for each record.
 */
#include "src/analytics/EventLogAnalytics.h"

#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/services/Services.h"
#include "src/core/events/AnalyticsEventInvoked.h"
#include "src/core/keys/KeyManager.h"
#include "src/core/keys/KeyManagerLoader.h"

namespace {

std::string EventLogKey() {
    const KeyManager* keys = KeyManagerLoader::LoadOnce();
    return keys ? keys->EventLogKey().Key() : std::string();
}

} // namespace

void EventLogAnalytics::Awake() {
    Initialize();
    AnalyticsEventInvoked::AddListener<&EventLogAnalytics::OnAnalyticsEventInvoked>(this);
    listening = true;
}

void EventLogAnalytics::OnDestroy() {
    if (listening) AnalyticsEventInvoked::RemoveListener<&EventLogAnalytics::OnAnalyticsEventInvoked>(this);
    listening = false;
}

void EventLogAnalytics::Initialize() {
    engine::IEventLogService& service = engine::Services::EventLog();
    const std::string key = service.NeedsApiKey() ? EventLogKey() : std::string();
    // A service that needs no key passes this test with an empty one. Returning here leaves
    // isInitialized false, which is what makes OnAnalyticsEventInvoked drop the records.
    if (service.NeedsApiKey() && key.empty()) return;
    service.SetVersionName(engine::Application::version());
    engine::EventLogSession session;
    session.crashReporting = true;
    session.logging = true;
    session.logLevel = engine::EventLogSession::LogLevel::Verbose;
    session.inAppMessaging = true;
    session.includeBackgroundSessions = true;
    // One session per process, as the service's SDK keeps it: the scene's next load finds it running.
    if (!service.isStarted()) service.Start(session, key);
    // Set even when the service was already running: the flag belongs to this component and begins
    // as false in each new one, while the service's started state outlasts the scene.
    isInitialized = true;
}

void EventLogAnalytics::OnAnalyticsEventInvoked(const AnalyticsEventInvoked& e) {
    if (isInitialized) engine::Services::EventLog().LogEvent(e.EventId, e.Parameters);
}
