#pragma once
// An advertising network as the game's ads service uses it: the operations of a mediation SDK for
// interstitial and rewarded advertisements, and the callbacks it answers with. The build here
// has StandInAdNetwork, and AdPlacementNetwork for a page's ad-placement API; a real SDK
// implements the same interface beside them.
//
// Everything runs on the main thread: an implementation whose SDK calls back from elsewhere keeps
// those callbacks until Poll, which the game calls once a frame, and delivers them there.
#include <string_view>

namespace engine {

class IAdNetworkListener {
public:
    virtual ~IAdNetworkListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInterstitialLoadFailed() = 0;
    // Follows every close of a shown interstitial.
    virtual void OnInterstitialHidden() = 0;
    // A show the network took had no advertisement after all (a page's API knows only then); no
    // hide follows.
    virtual void OnInterstitialShowFailed() = 0;
    virtual void OnRewardedLoadFailed() = 0;
    // Follows every close of a shown rewarded advertisement, watched to the end or not.
    virtual void OnRewardedHidden() = 0;
    // As OnInterstitialShowFailed, for a rewarded advertisement: nothing was shown, no reward.
    virtual void OnRewardedShowFailed() = 0;
    // The rewarded advertisement was watched long enough to earn its reward; comes before its hide.
    virtual void OnRewardedReceivedReward() = 0;
};

class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;

    // Who hears the callbacks; nullptr: nobody. The listener must clear itself before it dies.
    virtual void SetListener(IAdNetworkListener* listener) = 0;
    virtual IAdNetworkListener* listener() const = 0;

    virtual void SetSdkKey(std::string_view sdkKey) = 0;
    // Starts initialization; OnInitialized follows from a later Poll once the network is reached.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void SetHasUserConsent(bool value) = 0;
    virtual void SetIsAgeRestrictedUser(bool value) = 0;
    virtual void SetDoNotSell(bool value) = 0;

    virtual void LoadInterstitial(std::string_view unitKey) = 0;
    virtual bool IsInterstitialReady(std::string_view unitKey) const = 0;
    // Only after IsInterstitialReady said yes; placement names the place in the game that asked.
    virtual void ShowInterstitial(std::string_view unitKey, std::string_view placement) = 0;

    virtual void LoadRewarded(std::string_view unitKey) = 0;
    virtual bool IsRewardedReady(std::string_view unitKey) const = 0;
    virtual void ShowRewarded(std::string_view unitKey, std::string_view placement) = 0;

    virtual void ShowMediationDebugger() = 0;

    // Advances the network by this much real time and delivers the callbacks that are due.
    virtual void Poll(float unscaledDeltaSeconds) = 0;
};

} // namespace engine
