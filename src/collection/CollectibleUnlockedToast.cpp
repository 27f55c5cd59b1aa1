/*
 * Turns each unlock into a timed notice: OnUnlocked writes the id and shows the panel, and OnShow
 * schedules the hide. Both kill hideSequence first, so at most one hide is pending.
 */
#include "src/collection/CollectibleUnlockedToast.h"

#include "engine/ui/Text.h"
#include "src/core/events/CollectibleUnlocked.h"
#include "src/core/types/Collectible.h"

void CollectibleUnlockedToast::Awake() {
    CollectibleUnlocked::AddListener<&CollectibleUnlockedToast::OnUnlocked>(this);
    subscribed = true;
}

void CollectibleUnlockedToast::OnDestroy() {
    if (subscribed) CollectibleUnlocked::RemoveListener<&CollectibleUnlockedToast::OnUnlocked>(this);
    subscribed = false;
    hideSequence.Kill();
    Panel::OnDestroy();
}

void CollectibleUnlockedToast::OnUnlocked(const CollectibleUnlocked& e) {
    if (engine::Text* name = nameText.get())
        if (const Collectible* unlocked = e.Collectible.get()) name->text = unlocked->UniqueId();
    // A hide still pending from the last show would cut this one short while it grows in.
    hideSequence.Kill();
    Show(true);
}

void CollectibleUnlockedToast::OnShow() {
    Panel::OnShow();
    hideSequence.Kill();
    engine::Ref<CollectibleUnlockedToast> self = this;
    hideSequence = engine::Sequence::Create().SetTarget(this);
    // With a showDuration of 3 the hide runs 3 seconds into the sequence; the Ref makes it do
    // nothing if the toast is destroyed by then.
    hideSequence.InsertCallback(showDuration, [self] {
        if (CollectibleUnlockedToast* toast = self.get()) toast->Hide(true);
    });
}
