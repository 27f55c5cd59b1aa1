#pragma once
// The page's H5 ad-placement API (window.adBreak / window.adConfig, from the ad tag a host page
// loads) as an IAdPlacementPage: each call is one JavaScript call, and each callback the API makes
// (onReady, beforeAd, beforeReward, adViewed, adDismissed, adBreakDone) is heard by the network at
// once and delivered at its next Poll. A reward offer is accepted at once (showAdFn): the player
// asked for the ad on the game's own screen.
// Lacks: the API's own sound setting (the game falls silent from AdStarted to AdFinished), a
// break while another runs (the network never asks for one).
#include <string_view>

#include "engine/platform/services/AdPlacementNetwork.h"

namespace engine {

class WebAdPlacementPage final : public IAdPlacementPage {
public:
    // Whether the page offers both adBreak and adConfig.
    static bool PageOffersAds();

    // The network that hears the page's answers; set before the network initializes.
    void SetNetwork(AdPlacementNetwork* value) { network = value; }

    void Configure() override;
    void Break(AdBreakKind kind, std::string_view placement) override;

private:
    AdPlacementNetwork* network = nullptr;
};

} // namespace engine
