#pragma once
// The end of a completed level and the ad placements of the game scene, on the screens' canvas
// (built before):
//
//   Canvas/LevelSummaryPanel/Content   Backdrop, SafeArea (Title, Card (Earned, Coin,
//                                      EarnedCurrency, Multiplier), MultiplyCurrencyButton (AdBadge),
//                                      NextLevelButtonBasic, DeclineCurrencyButton)
//   SummaryCoinFlight/CoinJump         right above CurrencyPanel: five coins from the card's Coin
//                                      to the currency bar's at each payout (currencyAnimation)
//   HomePanel/Content/SafeArea         GainCurrencyButton (AdBadge, Coin, Amount)
//   InterstitialAdPlacement            the placement between levels, handed to the stage machine
//
// The summary draws under the currency bar, so the balance it pays into stays in sight.
class GameManager;

namespace stilt {

// Both below: the game scene's one call.
void BuildLevelSummaryAndPlacements(GameManager& manager);
// The summary panel and the gain currency button, on the canvas and home screen built before.
void BuildLevelSummaryScreens();
// The interstitial placement, handed to the stage machine.
void BuildAdPlacements(GameManager& manager);

} // namespace stilt
