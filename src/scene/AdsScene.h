#pragma once
// The game scene's ads: the run's ad network and keys prepared (once per process), the
// "MediationAds" object that answers every advertisement request, and on the screens' canvas
// (built before) the two ad screens, drawn over every other panel:
//
//   FakeAdPanel/Content            Backdrop, SafeArea (AdBadge, CloseAdButton,
//                                  Card (Title, Countdown, InterstitialAd/Hint, RewardedAd/Hint))
//   AdsMessages/Content/SafeArea   Toast (NotReadyMessage, NoConnectionMessage)
namespace stilt {

void BuildAds();

} // namespace stilt
