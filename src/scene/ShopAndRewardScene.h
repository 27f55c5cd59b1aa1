#pragma once
// What the game scene adds around the collection and the reward progress, on the screens built
// before (collection screen, home screen, level summary, reward panel):
//
//   CollectionPanel/Content/SafeArea   CollectionTabs (ToggleGroup; CurrencyTab (Icon),
//                                      RewardProgressTab (Icon)), CollectionSectionRewardProgress
//                                      (Title, Slot1..Slot12, RewardHint), hidden until its tab is
//                                      opened; the UnlockRandomCollectibleButton moves into
//                                      CollectionSectionCurrency, so it goes with that section
//   HomePanel/.../CollectionButton     ShopButtonNotification; Notification (the badge, "!")
//   LevelSummaryPanel/.../SafeArea     RewardProgressBar (Slider, Fill, Gift: its shake animation)
//   RewardCoinFlight/CoinJump          right above CurrencyPanel: the coin reward's coins flying
//                                      to the currency bar (currencyAnimation)
//   CollectibleUnlockedToast/Content   SafeArea/Card (Gift, Message, Name), under the level
//                                      transition's curtain and over every other screen
namespace stilt {

void BuildShopAndRewardUi();

} // namespace stilt
