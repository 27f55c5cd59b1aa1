#include "src/ads/AdsSetup.h"

#include "engine/platform/services/IAdNetwork.h"
#include "src/core/assets/AssetDatabase.h"
#include "src/core/assets/BoolVariable.h"
#include "src/core/assets/FloatVariable.h"
#include "src/core/keys/KeyManager.h"
#include "src/core/keys/KeyManagerLoader.h"

namespace {

AdsConfiguration KeysFor(AdsOption::Mode mode) {
    AdsConfiguration keys;
    if (mode == AdsOption::Mode::None) return keys;
    const KeyManager* manager = KeyManagerLoader::LoadOnce();
    if (!manager) return keys;
    keys.sdkKey = manager->MediationSdkKey().Key();
    if (mode == AdsOption::Mode::StandIn) {
        keys.interstitialUnitKey =
            manager->MediationInterstitialKey().KeyFor(engine::RuntimePlatform::Android);
        keys.rewardedUnitKey = manager->MediationRewardedKey().KeyFor(engine::RuntimePlatform::Android);
    } else {
        keys.interstitialUnitKey = manager->MediationInterstitialKey().Key();
        keys.rewardedUnitKey = manager->MediationRewardedKey().Key();
    }
    return keys;
}

} // namespace

void AdsSetup::Configure(const AdsOption& value) {
    option = value;
    prepared = false;
    network.reset();
    standIn = nullptr;
    configuration = {};
}

void AdsSetup::Prepare() {
    if (prepared) return;
    prepared = true;
    configuration = KeysFor(option.mode);
    if (option.mode == AdsOption::Mode::None) return;
    auto created = std::make_unique<engine::StandInAdNetwork>(StandInSettings(option));
    // Taken before the move, which leaves created empty.
    standIn = created.get();
    network = std::move(created);
}

void AdsSetup::Install(std::unique_ptr<engine::IAdNetwork> value, AdsConfiguration keys) {
    network = std::move(value);
    // Gives nullptr for a network of another type.
    standIn = dynamic_cast<engine::StandInAdNetwork*>(network.get());
    configuration = std::move(keys);
    prepared = true;
}

void AdsSetup::Reset() {
    Configure(AdsOption());
}

engine::StandInAdNetwork::Settings AdsSetup::StandInSettings(const AdsOption& value) {
    engine::StandInAdNetwork::Settings settings;
    if (auto* fill = AssetDatabase::Find<FloatVariable>("AdStandInFillRate")) settings.fillRate = fill->Value;
    if (auto* load = AssetDatabase::Find<FloatVariable>("AdStandInLoadSeconds"))
        settings.loadSeconds = load->Value;
    if (auto* offline = AssetDatabase::Find<BoolVariable>("AdStandInOffline"))
        settings.offline = offline->Value;
    // Tests presence, not value, so "fill=0" still replaces a designer's 0.5 with 0.
    if (value.fillRate) settings.fillRate = *value.fillRate;
    if (value.loadSeconds) settings.loadSeconds = *value.loadSeconds;
    // The option can only switch offline on; a designer's true stays when the option does not
    // mention it.
    if (value.offline) settings.offline = true;
    return settings;
}
