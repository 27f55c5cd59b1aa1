#include "engine/platform/services/Services.h"

#include "engine/platform/services/LocalEventLog.h"
#include "engine/platform/services/LogAnalyticsSink.h"
#include "engine/platform/services/LogAttributionService.h"
#include "engine/platform/services/LogReviewService.h"
#include "engine/platform/services/LogSocialService.h"

namespace engine {
namespace {

struct InstalledServices {
    std::unique_ptr<IAnalyticsSink> analytics = std::make_unique<LogAnalyticsSink>();
    std::unique_ptr<IEventLogService> eventLog = std::make_unique<LocalEventLog>();
    std::unique_ptr<IReviewService> review = std::make_unique<LogReviewService>();
    std::unique_ptr<ISocialService> social = std::make_unique<LogSocialService>();
    std::unique_ptr<IAttributionService> attribution = std::make_unique<LogAttributionService>();
};

InstalledServices& Installed() {
    // Built on the first call, not at program start, so a static initializer in another source
    // file already finds filled slots.
    static InstalledServices services;
    return services;
}

// Callers name Stand, and T follows from the slot. The replacement exists before the assignment
// destroys the old service.
template <class Stand, class T> void Install(std::unique_ptr<T>& slot, std::unique_ptr<T> value) {
    slot = value ? std::move(value) : std::make_unique<Stand>();
}

} // namespace

IAnalyticsSink& Services::Analytics() {
    return *Installed().analytics;
}
IEventLogService& Services::EventLog() {
    return *Installed().eventLog;
}
IReviewService& Services::Review() {
    return *Installed().review;
}
ISocialService& Services::Social() {
    return *Installed().social;
}
IAttributionService& Services::Attribution() {
    return *Installed().attribution;
}

void Services::SetAnalytics(std::unique_ptr<IAnalyticsSink> sink) {
    Install<LogAnalyticsSink>(Installed().analytics, std::move(sink));
}
void Services::SetEventLog(std::unique_ptr<IEventLogService> service) {
    Install<LocalEventLog>(Installed().eventLog, std::move(service));
}
void Services::SetReview(std::unique_ptr<IReviewService> service) {
    Install<LogReviewService>(Installed().review, std::move(service));
}
void Services::SetSocial(std::unique_ptr<ISocialService> service) {
    Install<LogSocialService>(Installed().social, std::move(service));
}
void Services::SetAttribution(std::unique_ptr<IAttributionService> service) {
    Install<LogAttributionService>(Installed().attribution, std::move(service));
}

void Services::Reset() {
    // The temporary builds a whole new set first, then its slots move over in declaration order:
    // the new analytics sink is in place before the old event log is destroyed.
    Installed() = InstalledServices();
}

} // namespace engine
