#pragma once
// The game scene's ads: the run's ad network and keys prepared (once per process), and the
// "MediationAds" object that answers every advertisement request.
namespace stilt {

void BuildAds();

} // namespace stilt
