#pragma once
// The game scene's ads service: answers every AdRequested with AdFinished through the run's ad
// network (AdsSetup). The answers:
//  - ads not configured (no SDK key): Watched at once, so every reward is granted without an ad;
//  - configured but the network has not initialized (no connection): NoConnection at once;
//  - a type without a unit key: Watched at once; nothing of that type loaded: NotReady at once;
//  - otherwise AdStarted, the ad is shown, and the network's callbacks answer later under the
//    placement name of the latest request shown: interstitial hidden -> Watched; rewarded reward
//    -> Watched, then hidden -> Skipped (a rewarded ad watched to the end is answered twice); a
//    show that found no advertisement after all (a page's API learns it only then) -> NotReady.
// With simulated ads on (FakeAdsSavable) it stays silent: the simulated ad screen answers.
// Failed loads are retried at once; a hide loads the next advertisement of its type.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/platform/services/IAdNetwork.h"
#include "src/ads/AdsSetup.h"
#include "src/core/events/AdRequested.h"

class PolicyAccepted;

class MediationAds : public engine::Behaviour, public engine::IAdNetworkListener {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The placement name of the latest request handed to the network; every later answer carries it.
    std::string currentSourceId;

    void OnInitialized() override;
    void OnInterstitialLoadFailed() override { LoadInterstitial(); }
    void OnInterstitialHidden() override;
    void OnInterstitialShowFailed() override;
    void OnRewardedLoadFailed() override { LoadRewarded(); }
    void OnRewardedHidden() override;
    void OnRewardedShowFailed() override;
    void OnRewardedReceivedReward() override;

private:
    void Initialize();
    void AllowUserRestricted();
    void LoadInterstitial();
    void LoadRewarded();
    void ShowAd(AdType type);
    bool IsConfigured() const;
    void OnAdRequested(const AdRequested& e);
    void OnPolicyAccepted(const PolicyAccepted& e);

    engine::IAdNetwork* network = nullptr;
    AdsConfiguration keys;
};
