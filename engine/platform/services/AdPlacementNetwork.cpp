#include "engine/platform/services/AdPlacementNetwork.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* LogName = "AdPlacementNetwork";
// One break reports at most a handful of events, and a configuration one.
constexpr std::size_t PendingCapacity = 16;

} // namespace

AdPlacementNetwork::AdPlacementNetwork(IAdPlacementPage& page) : page(page) {
    pending.reserve(PendingCapacity);
    delivering.reserve(PendingCapacity);
}

void AdPlacementNetwork::Hear(PageEvent event) {
    pending.push_back(event);
}

void AdPlacementNetwork::Initialize() {
    // The next scene's ads service asks again and waits for the answer, as from an SDK.
    if (initialized) {
        pending.push_back(PageEvent::Ready);
        return;
    }
    if (configuring) return;
    configuring = true;
    page.Configure();
}

void AdPlacementNetwork::Load(std::string& unit, std::string_view unitKey) {
    if (initialized && !unitKey.empty()) unit.assign(unitKey);
}

bool AdPlacementNetwork::IsReady(const std::string& unit, std::string_view unitKey) const {
    return initialized && !running && !unit.empty() && unit == unitKey;
}

void AdPlacementNetwork::ShowInterstitial(std::string_view unitKey, std::string_view placement) {
    Show(AdBreakKind::Next, interstitialUnit, unitKey, placement);
}

void AdPlacementNetwork::ShowRewarded(std::string_view unitKey, std::string_view placement) {
    Show(AdBreakKind::Reward, rewardedUnit, unitKey, placement);
}

void AdPlacementNetwork::Show(AdBreakKind kind, const std::string& unit, std::string_view unitKey,
                              std::string_view placement) {
    if (!IsReady(unit, unitKey)) {
        Log::Warning(LogName, running ? "show refused: an ad break is already running"
                                      : "show refused: that unit is not loaded");
        return;
    }
    // Used up by this break; the listener loads again when it ends, as after an SDK's show.
    (kind == AdBreakKind::Reward ? rewardedUnit : interstitialUnit).clear();
    running = true;
    runningKind = kind;
    adShown = false;
    rewardEarned = false;
    page.Break(kind, placement);
}

void AdPlacementNetwork::ShowMediationDebugger() {
    Log::Info(LogName, "mediation debugger: the page's ad-placement API has none");
}

void AdPlacementNetwork::Poll(float) {
    // A listener may start the next break from a callback, and the page may answer inside it:
    // those answers wait for the next poll.
    delivering.swap(pending);
    for (PageEvent event : delivering)
        Deliver(event);
    delivering.clear();
}

void AdPlacementNetwork::Deliver(PageEvent event) {
    switch (event) {
    case PageEvent::Ready:
        initialized = true;
        configuring = false;
        if (listenerPointer) listenerPointer->OnInitialized();
        return;
    case PageEvent::AdShown:
    case PageEvent::Dismissed:
        // Either way an ad was on screen: the break's end is a hide, not a failed show.
        if (running) adShown = true;
        return;
    case PageEvent::Viewed:
        if (!running || runningKind != AdBreakKind::Reward || rewardEarned) return;
        adShown = rewardEarned = true;
        if (listenerPointer) listenerPointer->OnRewardedReceivedReward();
        return;
    case PageEvent::DoneShown:
    case PageEvent::DoneWithoutAd:
        if (running) EndBreak(adShown || event == PageEvent::DoneShown);
        return;
    }
}

void AdPlacementNetwork::EndBreak(bool shown) {
    running = false;
    if (!listenerPointer) return;
    if (runningKind == AdBreakKind::Next) {
        if (shown)
            listenerPointer->OnInterstitialHidden();
        else
            listenerPointer->OnInterstitialShowFailed();
    } else {
        if (shown)
            listenerPointer->OnRewardedHidden();
        else
            listenerPointer->OnRewardedShowFailed();
    }
}

} // namespace engine
