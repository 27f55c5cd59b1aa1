/*
 * Translates between the game's ad events and the ad network. Awake takes the network and a copy
 * of the keys from AdsSetup, registers as listener and starts the network; requests then go out
 * through ShowAd, and the callbacks raise AdFinished and load the next ad. Because both are
 * fetched only in Awake, AdsSetup::Prepare has to run earlier.
 */
#include "src/ads/MediationAds.h"

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "src/core/events/AdFinished.h"
#include "src/core/events/AdStarted.h"
#include "src/core/events/PolicyAccepted.h"
#include "src/core/save/FakeAdsSavable.h"
#include "src/core/save/GameSettings.h"
#include "src/core/save/PolicyAcceptedSavable.h"

void MediationAds::Awake() {
    network = AdsSetup::Network();
    keys = AdsSetup::Configuration();
    // Tied to this component's life, so an adapter of an unloaded scene never answers.
    if (network) network->SetListener(this);
    // Comes after SetListener so that OnInitialized finds this component registered, even if the
    // network calls it during Initialize.
    Initialize();
    AdRequested::AddListener<&MediationAds::OnAdRequested>(this);
    PolicyAccepted::AddListener<&MediationAds::OnPolicyAccepted>(this);
}

void MediationAds::Update() {
    // Unscaled time keeps the network running while the game is paused by its time scale.
    if (network) network->Poll(engine::Time::unscaledDeltaTime);
}

void MediationAds::OnDestroy() {
    AdRequested::RemoveListener<&MediationAds::OnAdRequested>(this);
    PolicyAccepted::RemoveListener<&MediationAds::OnPolicyAccepted>(this);
    // Another adapter may have registered since, and clearing without this check would cut it off
    // from its callbacks.
    if (network && network->listener() == this) network->SetListener(nullptr);
}

bool MediationAds::IsConfigured() const {
    // False in the editor even with a key, so Initialize leaves the network alone there.
    return !keys.sdkKey.empty() && !engine::Application::isEditor();
}

void MediationAds::Initialize() {
    if (!IsConfigured() || !network) return;
    network->SetSdkKey(keys.sdkKey);
    // A policy accepted in an earlier run is passed on before the network starts; one accepted
    // later arrives through OnPolicyAccepted.
    if (GameSettings::Default().Get<PolicyAcceptedSavable>()->value()) AllowUserRestricted();
    network->Initialize();
}

void MediationAds::AllowUserRestricted() {
    if (!IsConfigured() || !network) return;
    network->SetHasUserConsent(true);
    network->SetIsAgeRestrictedUser(false);
    network->SetDoNotSell(false);
}

void MediationAds::OnPolicyAccepted(const PolicyAccepted&) {
    AllowUserRestricted();
}

void MediationAds::OnInitialized() {
    LoadInterstitial();
    LoadRewarded();
}

void MediationAds::LoadInterstitial() {
    // A type without a unit key is not loaded at all, which fits ShowAd answering it without
    // asking the network.
    if (network && !keys.interstitialUnitKey.empty()) network->LoadInterstitial(keys.interstitialUnitKey);
}

void MediationAds::LoadRewarded() {
    if (network && !keys.rewardedUnitKey.empty()) network->LoadRewarded(keys.rewardedUnitKey);
}

void MediationAds::OnAdRequested(const AdRequested& e) {
    if (GameSettings::Default().Get<FakeAdsSavable>()->value()) return;
    if (network && network->IsInitialized()) {
        currentSourceId = e.SourceId;
        ShowAd(e.AdType);
        return;
    }
    // Uses the request's own name and leaves currentSourceId alone, since nothing goes to the
    // network here.
    AdFinished::Raise(e.AdType, IsConfigured() ? AdResult::NoConnection : AdResult::Watched, e.SourceId);
}

void MediationAds::ShowAd(AdType type) {
    const bool rewarded = type == AdType::Rewarded;
    const std::string& unit = rewarded ? keys.rewardedUnitKey : keys.interstitialUnitKey;
    if (unit.empty()) {
        AdFinished::Raise(type, AdResult::Watched, currentSourceId);
        return;
    }
    if (!(rewarded ? network->IsRewardedReady(unit) : network->IsInterstitialReady(unit))) {
        AdFinished::Raise(type, AdResult::NotReady, currentSourceId);
        return;
    }
    // Raised before the show call, so listeners hear of the start ahead of an answer the network
    // gives from inside that call.
    AdStarted::Raise();
    if (rewarded)
        network->ShowRewarded(unit, currentSourceId);
    else
        network->ShowInterstitial(unit, currentSourceId);
}

void MediationAds::OnInterstitialHidden() {
    AdFinished::Raise(AdType::Interstitial, AdResult::Watched, currentSourceId);
    LoadInterstitial();
}

void MediationAds::OnInterstitialShowFailed() {
    AdFinished::Raise(AdType::Interstitial, AdResult::NotReady, currentSourceId);
    LoadInterstitial();
}

void MediationAds::OnRewardedShowFailed() {
    AdFinished::Raise(AdType::Rewarded, AdResult::NotReady, currentSourceId);
    LoadRewarded();
}

void MediationAds::OnRewardedHidden() {
    // Raised whether or not a reward came first, so a listener has to go by the first answer, as
    // GainCurrencyButton does by clearing its mark.
    AdFinished::Raise(AdType::Rewarded, AdResult::Skipped, currentSourceId);
    LoadRewarded();
}

void MediationAds::OnRewardedReceivedReward() {
    AdFinished::Raise(AdType::Rewarded, AdResult::Watched, currentSourceId);
    LoadRewarded();
}
