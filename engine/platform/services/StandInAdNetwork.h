#pragma once
// A local stand-in for an advertising network: no SDK, no connection, nothing downloaded.
// Implements all of IAdNetwork. Initialization completes on the next Poll, unless the network
// plays "no connection" (offline), where it never completes. A load takes loadSeconds of real
// time and then fills with probability fillRate, drawn from the shared seeded generator so a run
// with a seed replays; an unfilled load reports OnLoadFailed. A shown advertisement runs a
// countdown that the game's ad screen displays (ShownAd) and ends with Close:
//  - interstitial: the close works only once the countdown has run out, then OnInterstitialHidden;
//  - rewarded: the close works at any time; once the countdown has run out it earns the reward
//    (OnRewardedReceivedReward, then OnRewardedHidden), before that only OnRewardedHidden.
// Unit keys are only checked for being the ones loaded; the mediation debugger is one log line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/services/IAdNetwork.h"

namespace engine {

class StandInAdNetwork : public IAdNetwork {
public:
    struct Settings {
        float fillRate = 1;
        float loadSeconds = 1;
        bool offline = false;
        float interstitialSeconds = 3;
        float rewardedSeconds = 5;
    };
    enum class AdKind : std::uint8_t { Interstitial, Rewarded };
    // What the ad screen shows while an advertisement is up.
    struct ShownAd {
        AdKind kind = AdKind::Interstitial;
        std::string placement;
        float secondsLeft = 0;
        bool canClose = false;
    };

    StandInAdNetwork() : StandInAdNetwork(Settings()) {}
    explicit StandInAdNetwork(Settings settings);

    void SetListener(IAdNetworkListener* value) override { listenerPointer = value; }
    IAdNetworkListener* listener() const override { return listenerPointer; }
    void SetSdkKey(std::string_view sdkKey) override { key.assign(sdkKey); }
    void Initialize() override;
    bool IsInitialized() const override { return initialized; }
    void SetHasUserConsent(bool value) override { consent.hasUserConsent = value; }
    void SetIsAgeRestrictedUser(bool value) override { consent.ageRestricted = value; }
    void SetDoNotSell(bool value) override { consent.doNotSell = value; }
    void LoadInterstitial(std::string_view unitKey) override { Load(interstitial, unitKey); }
    bool IsInterstitialReady(std::string_view unitKey) const override {
        return IsReady(interstitial, unitKey);
    }
    void ShowInterstitial(std::string_view unitKey, std::string_view placement) override;
    void LoadRewarded(std::string_view unitKey) override { Load(rewarded, unitKey); }
    bool IsRewardedReady(std::string_view unitKey) const override { return IsReady(rewarded, unitKey); }
    void ShowRewarded(std::string_view unitKey, std::string_view placement) override;
    void ShowMediationDebugger() override;
    void Poll(float unscaledDeltaSeconds) override;

    // The advertisement on screen, or nullptr.
    const ShownAd* Shown() const { return showing ? &shown : nullptr; }
    // The player's close button. False (nothing happens) with nothing shown or while an
    // interstitial's countdown runs. Its callbacks come with the next Poll.
    bool Close();

    const Settings& settings() const { return config; }
    const std::string& sdkKey() const { return key; }
    struct Consent {
        bool hasUserConsent = false;
        bool ageRestricted = false;
        bool doNotSell = false;
    };
    const Consent& consentFlags() const { return consent; }

private:
    enum class SlotState : std::uint8_t { Empty, Loading, Ready };
    struct Slot {
        SlotState state = SlotState::Empty;
        float secondsLeft = 0;
        std::string unitKey;
    };
    enum class Callback : std::uint8_t {
        Initialized,
        InterstitialLoadFailed,
        InterstitialHidden,
        RewardedLoadFailed,
        RewardedHidden,
        RewardedReward
    };

    void Load(Slot& slot, std::string_view unitKey);
    bool IsReady(const Slot& slot, std::string_view unitKey) const;
    void Show(Slot& slot, AdKind kind, std::string_view unitKey, std::string_view placement);
    void AdvanceLoad(Slot& slot, Callback failed, float seconds);
    bool Fills() const;
    void Deliver(Callback callback);

    Settings config;
    IAdNetworkListener* listenerPointer = nullptr;
    std::string key;
    Consent consent;
    bool initialized = false;
    bool initializing = false;
    bool offlineReported = false;
    Slot interstitial;
    Slot rewarded;
    bool showing = false;
    ShownAd shown;
    // Callbacks wait here for the next Poll; the capacity is kept, so steady play allocates nothing.
    std::vector<Callback> pending;
};

} // namespace engine
