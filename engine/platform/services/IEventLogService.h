#pragma once
// The event-logging analytics service as the game's adapter uses it: told the app's version,
// started with a session configuration (and the service's API key, where the service needs one),
// then handed each analytics record: an event identifier and its parameters as text.
//
// A vendor SDK would implement this beside LocalEventLog, the stand-in of these builds.
#include <map>
#include <string>
#include <string_view>

namespace engine {

struct EventLogSession {
    enum class LogLevel { Error, Warning, Info, Debug, Verbose };
    bool crashReporting = false;
    bool logging = false;
    LogLevel logLevel = LogLevel::Warning;
    bool inAppMessaging = false;
    bool includeBackgroundSessions = false;
};

class IEventLogService {
public:
    virtual ~IEventLogService() = default;
    // Whether Start needs the service's API key: a vendor's service does, the game's own record
    // keeping does not.
    virtual bool NeedsApiKey() const = 0;
    virtual void SetVersionName(std::string_view version) = 0;
    virtual void Start(const EventLogSession& session, std::string_view apiKey) = 0;
    virtual bool isStarted() const = 0;
    virtual void LogEvent(std::string_view eventId, const std::map<std::string, std::string>& parameters) = 0;
};

} // namespace engine
