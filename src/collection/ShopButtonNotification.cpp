/*
 * Shows or hides a badge by comparing the saved currency with a cost and then looking for a locked
 * Currency collectible. Start and each CollectionElementFeatured event lead to the same
 * CheckCurrency, which sets the badge either way, so no earlier state has to be undone.
 */
#include "src/collection/ShopButtonNotification.h"

#include "engine/core/GameObject.h"
#include "src/collection/Collection.h"
#include "src/core/assets/IntVariable.h"
#include "src/core/events/CollectionElementFeatured.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/GameState.h"

void ShopButtonNotification::Awake() {
    CollectionElementFeatured::AddListener<&ShopButtonNotification::OnFeatured>(this);
    subscribed = true;
}

void ShopButtonNotification::Start() {
    CheckCurrency();
}

void ShopButtonNotification::OnDestroy() {
    if (subscribed) CollectionElementFeatured::RemoveListener<&ShopButtonNotification::OnFeatured>(this);
    subscribed = false;
}

void ShopButtonNotification::CheckCurrency() {
    const IntVariable* cost = currencyCost.get();
    const int balance = GameState::Default().Get<CurrencySavable>()->value();
    // The collection is looked at only when the balance could pay.
    const bool show = cost && balance >= cost->Value && CheckUnlocable();
    if (engine::GameObject* badge = notification.get()) badge->SetActive(show);
}

// Rebuilds the list as well as answering. CheckCurrency skips it when the balance is short: with a
// cost of 1000 and a balance of 900, the list keeps what an earlier check found.
bool ShopButtonNotification::CheckUnlocable() {
    unlockableCollectibles.clear();
    const Collection* collection = Collection::Instance();
    if (!collection) return false;
    for (engine::Ref<Collectible>& item : collection->Collectibles())
        if (item && item->Type() == CollectibleType::Currency && !item->IsUnlocked())
            unlockableCollectibles.push_back(std::move(item));
    return !unlockableCollectibles.empty();
}
