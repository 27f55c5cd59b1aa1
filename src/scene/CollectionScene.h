#pragma once
// The collection screen of the game scene, on the screens' canvas (built before), after the
// characters exist so the random-unlock button sees the collection's collectibles:
//
//   CollectionPanel/Content   Backdrop, SafeArea (BackToHomeButton, Featured (Preview, Name),
//                             CollectionSectionCurrency (Title, Slot1..Slot12 (Preview, Name,
//                             Lock, Border)), UnlockRandomCollectibleButton (Caption, Price,
//                             Overlay)), InputBlocker
#include "src/core/types/CollectibleType.h"

namespace engine {
class Transform;
}
class CollectionSection;

namespace stilt {

void BuildCollectionScreen();
// The title and the slot grid of one kind, named "CollectionSection" + the kind, on the screen's
// safe area; the panel's sections list is the caller's to extend.
CollectionSection* BuildCollectionSection(engine::Transform* safe, CollectibleType type);

} // namespace stilt
