/*
 * Sells a random locked Currency collectible: a click takes the price, a routine plays the
 * roulette, and the overload taking a collectible grants the prize. The candidate list, the
 * unlocked count and the price depend on one another, so they are refreshed in that order before
 * the button's state is worked out. Changes to saved values also refresh the button, through
 * SavableChanged.
 */
#include "src/collection/UnlockRandomCollectibleButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/collection/Collection.h"
#include "src/core/events/CollectionElementFeatured.h"
#include "src/core/events/SavableChanged.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/GameState.h"
#include "src/core/save/SaveBatch.h"

void UnlockRandomCollectibleButton::Awake() {
    const Collection* collection = Collection::Instance();
    if (!collection) {
        gameObject()->SetActive(false);
        return;
    }
    CollectUnlockable();
    // With 12 collectibles of which 9 are unlockable this gives 3, and so a first price of 750 +
    // 250 * 3 = 1500.
    unlockedItems = static_cast<int>(collection->Collectibles().size() - unlockableCollectibles.size());
    UpdateUnlockPrice();
    button = GetComponent<engine::Button>();
    if (engine::Button* target = button.get()) {
        engine::Ref<UnlockRandomCollectibleButton> self = this;
        target->onClick.AddListener([self] {
            if (UnlockRandomCollectibleButton* b = self.get()) b->Unlock();
        });
    }
    SavableChanged::AddListener<&UnlockRandomCollectibleButton::OnSavableChanged>(this);
    subscribed = true;
    UpdateButton();
}

void UnlockRandomCollectibleButton::OnEnable() {
    // Until Awake has subscribed, the price and the candidates may not be ready; without a
    // collection they never are.
    if (subscribed) UpdateButton();
}

void UnlockRandomCollectibleButton::OnDestroy() {
    if (subscribed) SavableChanged::RemoveListener<&UnlockRandomCollectibleButton::OnSavableChanged>(this);
    subscribed = false;
    // A roulette cut short by the scene's end must not leave the slots believing one still runs.
    SetBlocked(false);
}

void UnlockRandomCollectibleButton::CollectUnlockable() {
    unlockableCollectibles.clear();
    if (const Collection* collection = Collection::Instance())
        for (engine::Ref<Collectible>& item : collection->Collectibles())
            if (item && item->Type() == CollectibleType::Currency && !item->IsUnlocked())
                unlockableCollectibles.push_back(std::move(item));
}

void UnlockRandomCollectibleButton::UpdateUnlockPrice() {
    currencyCost = BasePrice + PriceStep * unlockedItems;
    if (engine::Text* label = currencyCostLabel.get()) label->text = std::to_string(currencyCost);
}

void UnlockRandomCollectibleButton::UpdateButton() {
    const bool interactable = !unlockableCollectibles.empty() &&
                              GameState::Default().Get<CurrencySavable>()->value() >= currencyCost;
    if (engine::Button* target = button.get()) target->interactable = interactable;
    if (engine::Image* overlay = inactiveOverlay.get()) overlay->gameObject()->SetActive(!interactable);
}

// With one candidate left the price and the prize are one change, written together; a roulette
// draws its prize frames later, so then the price is written alone first.
void UnlockRandomCollectibleButton::Unlock() {
    SaveBatch batch;
    CollectUnlockable();
    auto currency = GameState::Default().Get<CurrencySavable>();
    currency->SetValue(currency->value() - currencyCost);
    StartRoutine(UnlockRoutine());
}

void UnlockRandomCollectibleButton::Unlock(Collectible* collectible) {
    if (!collectible) return;
    // The caller's pointer was read from an element of this very list; it is a plain pointer, so
    // removing that Ref does not change it.
    std::erase(unlockableCollectibles, engine::Ref<Collectible>(collectible));
    ++unlockedItems;
    // The prize, and the character it makes the chosen one, are written together.
    SaveBatch batch;
    collectible->Unlock();
    CollectionElementFeatured::Raise(engine::Ref<Collectible>(collectible));
    // The count has already grown, so the price rises by 250 here; the button comes after it
    // because it compares the balance with the new price and checks the shortened list.
    UpdateUnlockPrice();
    UpdateButton();
}

engine::Routine UnlockRandomCollectibleButton::UnlockRoutine() {
    // Stays set across the waits of JumpRoutine and is released only after the prize has been
    // featured.
    SetBlocked(true);
    if (unlockableCollectibles.size() >= 2) {
        co_await JumpRoutine();
        const int drawn = engine::Random::Range(0, static_cast<int>(unlockableCollectibles.size()));
        // The grant raises its own featured event, which moves the highlight from the last hop to
        // the prize.
        Unlock(unlockableCollectibles[static_cast<std::size_t>(drawn)].get());
    } else if (!unlockableCollectibles.empty()) {
        Unlock(unlockableCollectibles.front().get());
    }
    SetBlocked(false);
}

engine::Routine UnlockRandomCollectibleButton::JumpRoutine() {
    const std::vector<engine::Ref<Collectible>> jumps = GenerateJumps();
    const std::size_t n = jumps.size();
    // Each hop is timed from the start, not from the previous one: a wait ends on a frame
    // boundary, and summing those overshoots would stretch the roulette past its length.
    const double start = engine::Time::timeAsDouble;
    for (std::size_t i = 0; i < n; ++i) {
        // Runs from 0 to 1 over the hops; a single hop takes 1 directly, as the division would be
        // 0 / 0.
        const double share = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 1.0;
        // Squaring makes the gaps grow: 5 hops over 4 seconds have targets 0, 0.25, 1, 2.25 and 4.
        // Each collectible is highlighted first and then held until its own target, so the last
        // hold ends at the full duration.
        const double target = share * share * animationDuration;
        CollectionElementFeatured::Raise(jumps[i]);
        co_await engine::WaitForSeconds{static_cast<float>(start + target - engine::Time::timeAsDouble)};
    }
}

// Drawn candidates leave the pool, so none repeats within a cycle, though the end of one cycle and
// the start of the next can be the same one. With 3 candidates a cycle takes 4 passes, one refill
// and 3 draws, so 30 passes give 8 refills and 22 hops.
std::vector<engine::Ref<Collectible>> UnlockRandomCollectibleButton::GenerateJumps() const {
    std::vector<engine::Ref<Collectible>> result;
    std::vector<engine::Ref<Collectible>> pool;
    for (int pass = 0; static_cast<float>(pass) < animationJumpsCount; ++pass) {
        if (pool.empty()) {
            pool = unlockableCollectibles;
            // Going back to the loop's test means an empty candidate list only uses up the passes
            // and never reaches the draw.
            continue;
        }
        const int r = engine::Random::Range(0, static_cast<int>(pool.size()));
        result.push_back(pool[static_cast<std::size_t>(r)]);
        pool.erase(pool.begin() + r);
    }
    return result;
}

// The flag is static and outlives this object, whereas the blocker image is optional.
void UnlockRandomCollectibleButton::SetBlocked(bool blocked) {
    isBlock = blocked;
    if (engine::Image* blocker = inputBlocker.get()) blocker->gameObject()->SetActive(blocked);
}
