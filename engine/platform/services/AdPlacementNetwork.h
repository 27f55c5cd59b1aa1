#pragma once
// The ad network of a page that offers the standard H5 ad-placement API (adBreak / adConfig),
// behind IAdNetwork. The page's side (IAdPlacementPage) makes the calls and passes back what the
// API reports (Hear, from any browser callback); the answers reach the listener at the next Poll.
//
// Implements: initialization as adConfig's onReady; interstitials as `type: 'next'` breaks and
// rewarded ads as `type: 'reward'`. The API preloads by itself and has no unit keys or readiness
// query, so a load only marks its unit ready and a break that finds nothing is known only at its
// end (adBreakDone without an ad): that answers OnInterstitialShowFailed / OnRewardedShowFailed.
// A reward break: adViewed -> OnRewardedReceivedReward, adBreakDone -> OnRewardedHidden, whether
// viewed or dismissed. A next break shown -> OnInterstitialHidden at adBreakDone.
// Lacks: consent flags (the page's consent tool owns them; stored only), a mediation debugger
// (one log line), a load that fails (the API never says; a break without an ad does).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/services/IAdNetwork.h"
#include "engine/platform/services/IAdPlacementPage.h"

namespace engine {

class AdPlacementNetwork : public IAdNetwork {
public:
    // What the page's API reported, in its own terms.
    enum class PageEvent : std::uint8_t {
        Ready,         // adConfig's onReady
        AdShown,       // beforeAd, or beforeReward (an ad is there)
        Viewed,        // adViewed: the reward is earned
        Dismissed,     // adDismissed: closed before the reward
        DoneShown,     // adBreakDone after an ad (breakStatus viewed or dismissed)
        DoneWithoutAd, // adBreakDone with any other breakStatus (notReady, frequencyCapped, ...)
    };

    // The page outlives the network.
    explicit AdPlacementNetwork(IAdPlacementPage& page);

    // From the page's callbacks, at any time; delivered at the next Poll.
    void Hear(PageEvent event);

    void SetListener(IAdNetworkListener* value) override { listenerPointer = value; }
    IAdNetworkListener* listener() const override { return listenerPointer; }
    void SetSdkKey(std::string_view) override {}
    void Initialize() override;
    bool IsInitialized() const override { return initialized; }
    void SetHasUserConsent(bool value) override { consent = value; }
    void SetIsAgeRestrictedUser(bool) override {}
    void SetDoNotSell(bool) override {}
    void LoadInterstitial(std::string_view unitKey) override { Load(interstitialUnit, unitKey); }
    bool IsInterstitialReady(std::string_view unitKey) const override {
        return IsReady(interstitialUnit, unitKey);
    }
    void ShowInterstitial(std::string_view unitKey, std::string_view placement) override;
    void LoadRewarded(std::string_view unitKey) override { Load(rewardedUnit, unitKey); }
    bool IsRewardedReady(std::string_view unitKey) const override { return IsReady(rewardedUnit, unitKey); }
    void ShowRewarded(std::string_view unitKey, std::string_view placement) override;
    void ShowMediationDebugger() override;
    void Poll(float unscaledDeltaSeconds) override;

    bool breakRunning() const { return running; }
    bool hasUserConsent() const { return consent; }

private:
    void Load(std::string& unit, std::string_view unitKey);
    bool IsReady(const std::string& unit, std::string_view unitKey) const;
    void Show(AdBreakKind kind, const std::string& unit, std::string_view unitKey,
              std::string_view placement);
    void Deliver(PageEvent event);
    void EndBreak(bool adShown);

    IAdPlacementPage& page;
    IAdNetworkListener* listenerPointer = nullptr;
    bool configuring = false;
    bool initialized = false;
    bool consent = false;
    std::string interstitialUnit;
    std::string rewardedUnit;
    bool running = false;
    AdBreakKind runningKind = AdBreakKind::Next;
    bool adShown = false;
    bool rewardEarned = false;
    // The page's reports wait here for the next Poll; the capacity is kept, so play allocates nothing.
    std::vector<PageEvent> pending;
    std::vector<PageEvent> delivering;
};

} // namespace engine
