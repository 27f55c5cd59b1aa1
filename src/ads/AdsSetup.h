#pragma once
// The advertising network of the run and the keys the ads service uses with it. Both live for the
// whole process, as an SDK does: loaded advertisements survive the scene reload after each level.
//
//   AdsSetup::Configure(option);   // the command line, before the game scene loads (optional)
//   AdsSetup::Prepare();           // the game scene, each time it loads; resolves once
//
// Prepare reads the key asset (KeyManagerLoader) and the stand-in's designer values from
// design.json: FloatVariable "AdStandInFillRate", FloatVariable "AdStandInLoadSeconds",
// BoolVariable "AdStandInOffline" (each optional), with the option's settings on top.
//  - KeyAsset (no option): the stand-in network; the SDK key and the running platform's unit keys.
//  - StandIn: the stand-in network, which plays an Android phone: the Android unit keys.
//  - None: no network and no keys; every request counts as watched.
#include <memory>
#include <string>

#include "engine/platform/services/StandInAdNetwork.h"
#include "src/ads/AdsOption.h"

namespace engine {
class IAdNetwork;
}

struct AdsConfiguration {
    std::string sdkKey;
    std::string interstitialUnitKey;
    std::string rewardedUnitKey;
};

class AdsSetup {
public:
    // Takes effect at the next Prepare; the network in place until then is dropped.
    static void Configure(const AdsOption& option);
    // Resolves the option into a network and keys unless that has been done already.
    static void Prepare();

    // nullptr when the run has none (ads not configured).
    static engine::IAdNetwork* Network() { return network.get(); }
    // The network when it is the stand-in, for the stand-in's ad screen; else nullptr.
    static engine::StandInAdNetwork* StandIn() { return standIn; }
    static const AdsConfiguration& Configuration() { return configuration; }

    // Puts a network of the caller's (a real SDK, a test's) in place with these keys; Prepare then
    // keeps it. Call it before the game scene loads.
    static void Install(std::unique_ptr<engine::IAdNetwork> network, AdsConfiguration configuration);
    // Back to no option and nothing prepared (tests).
    static void Reset();

    // The stand-in's settings for this option: the designer's values, then the option's.
    static engine::StandInAdNetwork::Settings StandInSettings(const AdsOption& option);

private:
    static inline AdsOption option;
    static inline bool prepared = false;
    static inline std::unique_ptr<engine::IAdNetwork> network;
    static inline engine::StandInAdNetwork* standIn = nullptr;
    static inline AdsConfiguration configuration;
};
