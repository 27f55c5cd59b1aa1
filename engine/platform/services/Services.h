#pragma once
// The outside services the game talks to, each behind its interface. Every slot starts with a
// logging stand-in, so game code can call a service without checking that one was installed;
// the app installs real ones (or the analytics file sink) at start. The event log's stand-in
// (LocalEventLog) writes its records to the analytics sink.
#include <memory>

#include "engine/platform/services/IAnalyticsSink.h"
#include "engine/platform/services/IAttributionService.h"
#include "engine/platform/services/IEventLogService.h"
#include "engine/platform/services/IReviewService.h"
#include "engine/platform/services/ISocialService.h"

namespace engine {

class Services {
public:
    // Where the event-logging service's records go (LocalEventLog writes each one here).
    static IAnalyticsSink& Analytics();
    static IEventLogService& EventLog();
    static IReviewService& Review();
    static ISocialService& Social();
    static IAttributionService& Attribution();

    // nullptr puts the logging stand-in back.
    static void SetAnalytics(std::unique_ptr<IAnalyticsSink> sink);
    // nullptr puts a fresh LocalEventLog back.
    static void SetEventLog(std::unique_ptr<IEventLogService> service);
    static void SetReview(std::unique_ptr<IReviewService> service);
    static void SetSocial(std::unique_ptr<ISocialService> service);
    static void SetAttribution(std::unique_ptr<IAttributionService> service);

    // Fresh stand-ins everywhere. For tests and tools.
    static void Reset();
};

} // namespace engine
