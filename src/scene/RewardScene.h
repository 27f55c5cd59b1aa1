#pragma once
// The reward panel of the game scene, on the screens' canvas (built before), right under the
// currency bar so the balance a currency reward pays into stays in sight:
//
//   Canvas/RewardPanel/Content   Backdrop, SafeArea (Title, Card (SubtitleLocked, SubtitleUnlocked,
//                                CollectibleRewardSubpanel/Content (Preview),
//                                CurrencyRewardSubpanel/Content (Coin, RewardCurrency)),
//                                ClaimRewardButton (AdBadge), ClaimRewardBasicButton,
//                                DeclineRewardButton)
//
// The collectible reward comes first, the currency reward takes over once none is left.
namespace stilt {

void BuildRewardScreen();

} // namespace stilt
