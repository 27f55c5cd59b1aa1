/*
 * Start gathers the candidates, Initialize draws one and shows its preview, and Claim unlocks the
 * drawn one and takes it off the list. Eligibility reads the same list, so it turns false once the
 * last candidate is claimed.
 */
#include "src/ui/panels/CollectibleRewardSubpanel.h"

#include <algorithm>
#include <utility>

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "src/collection/Collection.h"
#include "src/core/types/Collectible.h"

void CollectibleRewardSubpanel::Start() {
    Panel::Start();
    CollectUnlockable();
}

void CollectibleRewardSubpanel::CollectUnlockable() {
    // Cleared first, so that gathering again rebuilds the list instead of doubling it.
    unlockableCollectibles.clear();
    const Collection* collection = Collection::Instance();
    hasCollection = collection != nullptr;
    if (!collection) return;
    for (const engine::Ref<Collectible>& collectible : collection->Collectibles())
        if (const Collectible* c = collectible.get())
            if (c->Type() == CollectibleType::RewardProgress && !c->IsUnlocked())
                unlockableCollectibles.push_back(collectible);
}

bool CollectibleRewardSubpanel::IsEligible() const {
    return hasCollection && !unlockableCollectibles.empty();
}

void CollectibleRewardSubpanel::Initialize() {
    if (unlockableCollectibles.empty()) return;
    // The upper bound is exclusive: with three candidates the pick is 0, 1 or 2.
    const int pick = engine::Random::Range(0, static_cast<int>(unlockableCollectibles.size()));
    randomCollectible = unlockableCollectibles[static_cast<std::size_t>(pick)];
    if (engine::Image* image = previewImage.get())
        if (const Collectible* offered = randomCollectible.get()) image->SetSprite(offered->Preview());
}

// A claim with nothing offered (Initialize never picked) still completes, so the panel closes.
void CollectibleRewardSubpanel::Claim(std::function<void()> onComplete) {
    if (Collectible* offered = randomCollectible.get()) {
        // randomCollectible is a Ref of its own and not an element of the list, so it stays valid
        // as the value to compare with while the elements shift.
        std::erase(unlockableCollectibles, randomCollectible);
        offered->Unlock();
    }
    // This reward has no animation to start, hence the nullptr; only the duration and the
    // completion are passed on.
    RunClaimSequence(RewardAnimationDuration, nullptr, std::move(onComplete));
}
