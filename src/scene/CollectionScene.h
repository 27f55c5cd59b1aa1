#pragma once
// The collection screen of the game scene, on the screens' canvas (built before), after the
// characters exist so the random-unlock button sees the collection's collectibles:
//
//   CollectionPanel/Content   Backdrop, SafeArea (BackToHomeButton, Featured (Preview, Name),
//                             CollectionSectionCurrency (Title, Slot1..Slot12 (Preview, Name,
//                             Lock, Border)), UnlockRandomCollectibleButton (Caption, Price,
//                             Overlay)), InputBlocker
namespace stilt {

void BuildCollectionScreen();

} // namespace stilt
