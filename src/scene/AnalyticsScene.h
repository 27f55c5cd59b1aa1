#pragma once
// The game scene's analytics: one "Analytics" object with the dispatcher of the records, the
// global parameters, the daily activity and the event-log adapter, and one object per outside
// service adapter (AttributionManager, SocialSdkManager, PublisherSdkManager,
// IOSTrackingConsent). The game's collection, for the unlock progress, is its playable
// characters.
#include <vector>

#include "engine/core/Object.h"
#include "src/collection/Player.h"

namespace stilt {

void BuildAnalytics(const std::vector<engine::Ref<Player>>& characters);

} // namespace stilt
