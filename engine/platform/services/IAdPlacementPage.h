#pragma once
// A page's ad-placement API as AdPlacementNetwork drives it: one configuration call and one ad
// break at a time. The page answers through AdPlacementNetwork::Hear whenever the browser calls
// back, even from inside these calls; the network queues every answer for its next Poll.
#include <string_view>

namespace engine {

enum class AdBreakKind : unsigned char { Next, Reward };

class IAdPlacementPage {
public:
    virtual ~IAdPlacementPage() = default;
    // adConfig: preloading on; the page reports Ready once it can serve breaks.
    virtual void Configure() = 0;
    // adBreak of this kind under a placement name; a reward offer is accepted at once (the player
    // asked for it in the game's own screen).
    virtual void Break(AdBreakKind kind, std::string_view placement) = 0;
};

} // namespace engine
