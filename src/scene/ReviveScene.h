#pragma once
// The revive offer of the game scene, on the screens' canvas (built before), drawn over the run's
// screens and under the currency bar, the policy and the level transition's curtain:
//
//   RevivePanel/Content   Backdrop, SafeArea/Card (Title, Message,
//                         Buttons (DeclineReviveButtonBasic, ReviveButton (AdBadge, Caption),
//                                  ReviveButtonCurrency (Caption, Price (Coin, Amount)),
//                                  DeclineReviveButton))
//
// The price is the IntVariable "ReviveCost" of design.json; without it the currency revive is off.
namespace stilt {

void BuildRevive();

} // namespace stilt
