#pragma once
// The collection screen's button that buys a random character not owned yet, priced 750 plus 250
// for every collectible already owned. The currency is taken at once; a roulette then hops the
// highlight over the candidates, slowing quadratically, and a separate uniform draw picks the one
// granted. It is the only guard of a purchase: interactable only with a candidate and the price
// in hand.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/core/types/Collectible.h"

class SavableChanged;
namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class UnlockRandomCollectibleButton : public engine::Behaviour {
public:
    static constexpr int BasePrice = 750;
    static constexpr int PriceStep = 250;

    // Set only while a roulette runs: the slots then accept a repeated highlight.
    static inline bool isBlock = false;

    int currencyCost = BasePrice;
    // Designer data.
    engine::Ref<engine::Text> currencyCostLabel;
    engine::Ref<engine::Image> inactiveOverlay;
    engine::Ref<engine::Image> inputBlocker;
    float animationDuration = 4;
    float animationJumpsCount = 30;

    // The Currency collectibles not owned, in collection order.
    std::vector<engine::Ref<Collectible>> unlockableCollectibles;
    int unlockedItems = 0;
    engine::Ref<engine::Button> button;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void UpdateUnlockPrice();
    void UpdateButton();
    // The purchase.
    void Unlock();
    // Grants one candidate.
    void Unlock(Collectible* collectible);
    // Every candidate once per cycle, in random order; each refill of the pool costs one pass.
    std::vector<engine::Ref<Collectible>> GenerateJumps() const;

private:
    void CollectUnlockable();
    engine::Routine UnlockRoutine();
    engine::Routine JumpRoutine();
    void SetBlocked(bool blocked);
    void OnSavableChanged(const SavableChanged&) { UpdateButton(); }

    bool subscribed = false;
};
