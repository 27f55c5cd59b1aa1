#include "engine/platform/services/Services.h"

#include "engine/platform/services/LogAnalyticsSink.h"
#include "engine/platform/services/LogAttributionService.h"
#include "engine/platform/services/LogReviewService.h"
#include "engine/platform/services/LogSocialService.h"

namespace engine {
namespace {

struct Slots {
    std::unique_ptr<IAnalyticsSink> analytics = std::make_unique<LogAnalyticsSink>();
    std::unique_ptr<IReviewService> review = std::make_unique<LogReviewService>();
    std::unique_ptr<ISocialService> social = std::make_unique<LogSocialService>();
    std::unique_ptr<IAttributionService> attribution = std::make_unique<LogAttributionService>();
};

Slots& S() {
    static Slots slots;
    return slots;
}

template <class Stand, class T> void Install(std::unique_ptr<T>& slot, std::unique_ptr<T> value) {
    slot = value ? std::move(value) : std::make_unique<Stand>();
}

} // namespace

IAnalyticsSink& Services::Analytics() {
    return *S().analytics;
}
IReviewService& Services::Review() {
    return *S().review;
}
ISocialService& Services::Social() {
    return *S().social;
}
IAttributionService& Services::Attribution() {
    return *S().attribution;
}

void Services::SetAnalytics(std::unique_ptr<IAnalyticsSink> sink) {
    Install<LogAnalyticsSink>(S().analytics, std::move(sink));
}
void Services::SetReview(std::unique_ptr<IReviewService> service) {
    Install<LogReviewService>(S().review, std::move(service));
}
void Services::SetSocial(std::unique_ptr<ISocialService> service) {
    Install<LogSocialService>(S().social, std::move(service));
}
void Services::SetAttribution(std::unique_ptr<IAttributionService> service) {
    Install<LogAttributionService>(S().attribution, std::move(service));
}

void Services::Reset() {
    S() = Slots();
}

} // namespace engine
