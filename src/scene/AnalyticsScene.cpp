/*
 * Creates the scene's analytics objects. The dispatcher, parameters, daily activity and event log
 * share one object, while the adapters for outside services get one object each, built after it.
 */
#include "src/scene/AnalyticsScene.h"

#include "engine/core/GameObject.h"
#include "src/analytics/AnalyticsDispatcher.h"
#include "src/analytics/AttributionManager.h"
#include "src/analytics/DailyActivityManager.h"
#include "src/analytics/EventLogAnalytics.h"
#include "src/analytics/IOSTrackingConsent.h"
#include "src/analytics/PublisherSdkManager.h"
#include "src/analytics/SocialSdkManager.h"
#include "src/analytics/TemplateAnalyticsParameters.h"

namespace stilt {

void BuildAnalytics(const std::vector<engine::Ref<Player>>& characters) {
    using engine::GameObject;
    GameObject* analytics = GameObject::Create("Analytics");
    // The dispatcher first: it hears the registrations the others raise at their start.
    analytics->AddComponent<AnalyticsDispatcher>();
    auto* parameters = analytics->AddComponent<TemplateAnalyticsParameters>();
    // Fills the collection from the whole range at once, before the remaining analytics components
    // are added; with no characters the collection is still set, but empty.
    parameters->collection.emplace(characters.begin(), characters.end());
    analytics->AddComponent<DailyActivityManager>();
    analytics->AddComponent<EventLogAnalytics>();
    GameObject::Create("AttributionManager")->AddComponent<AttributionManager>();
    GameObject::Create("SocialSdkManager")->AddComponent<SocialSdkManager>();
    GameObject::Create("PublisherSdkManager")->AddComponent<PublisherSdkManager>();
    GameObject::Create("IOSTrackingConsent")->AddComponent<IOSTrackingConsent>();
}

} // namespace stilt
