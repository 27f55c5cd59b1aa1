#pragma once
// The keys of the outside services, as designer data: read from the key asset
// (content/KeyManagement/KeyManager.json, see KeyAssetFile) and reached through Instance(). An
// empty key means that service is not configured, and its adapter stays inactive.
#include "src/core/assets/AssetSingleton.h"
#include "src/core/keys/MobileKeyPair.h"
#include "src/core/keys/UniversalKey.h"

class KeyManager : public AssetSingleton<KeyManager> {
public:
    // The resource folder that holds the asset; the asset's name in the AssetDatabase is Name.
    static constexpr const char* ResourcesFolder = "KeyManagement";
    static constexpr const char* Name = "KeyManager";

    KeyManagement::Internal::UniversalKey localizationGameSheet;
    KeyManagement::Internal::MobileKeyPair eventLogKey;
    KeyManagement::Internal::UniversalKey mediationSdkKey;
    KeyManagement::Internal::MobileKeyPair mediationInterstitialKey;
    KeyManagement::Internal::MobileKeyPair mediationRewardedKey;
    KeyManagement::Internal::UniversalKey attributionKey;
    KeyManagement::Internal::UniversalKey appStoreAppId;
    // The address the analytics records are posted to; empty keeps them off the network.
    KeyManagement::Internal::UniversalKey analyticsCollectorUrl;

    const KeyManagement::Internal::UniversalKey& LocalizationGameSheet() const {
        return localizationGameSheet;
    }
    const KeyManagement::Internal::MobileKeyPair& EventLogKey() const { return eventLogKey; }
    const KeyManagement::Internal::UniversalKey& MediationSdkKey() const { return mediationSdkKey; }
    const KeyManagement::Internal::MobileKeyPair& MediationInterstitialKey() const {
        return mediationInterstitialKey;
    }
    const KeyManagement::Internal::MobileKeyPair& MediationRewardedKey() const {
        return mediationRewardedKey;
    }
    const KeyManagement::Internal::UniversalKey& AttributionKey() const { return attributionKey; }
    const KeyManagement::Internal::UniversalKey& AppStoreAppId() const { return appStoreAppId; }
    const KeyManagement::Internal::UniversalKey& AnalyticsCollectorUrl() const {
        return analyticsCollectorUrl;
    }
};
