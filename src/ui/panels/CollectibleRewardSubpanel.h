#pragma once
// The preferred reward: one of the collectibles earned through reward progress that the player
// does not own yet, drawn at random each time the panel opens. The list is taken when the panel
// starts (the collection's characters exist by then) and shrinks with every claim.
#include <vector>

#include "engine/core/Object.h"
#include "src/core/types/Collectible.h"
#include "src/ui/panels/RewardSubpanel.h"

namespace engine {
class Image;
}

class CollectibleRewardSubpanel : public RewardSubpanel {
public:
    static constexpr float RewardAnimationDuration = 1.0f;

    // Designer data.
    engine::Ref<engine::Image> previewImage;

    void Start() override;

    bool IsEligible() const override;
    void Initialize() override;
    void Claim(std::function<void()> onComplete) override;

    // Gathers the still locked reward-progress collectibles, in collection order.
    void CollectUnlockable();
    const std::vector<engine::Ref<Collectible>>& UnlockableCollectibles() const {
        return unlockableCollectibles;
    }
    Collectible* RandomCollectible() const { return randomCollectible.get(); }

private:
    std::vector<engine::Ref<Collectible>> unlockableCollectibles;
    engine::Ref<Collectible> randomCollectible;
    bool hasCollection = false;
};
