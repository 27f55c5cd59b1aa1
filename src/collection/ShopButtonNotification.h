#pragma once
// The badge on the home screen's collection button: up while the balance reaches currencyCost and
// some currency character is still locked. It is checked at start and on every featured
// collectible only, so a balance that changes in between shows on the badge at the next check.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "src/core/types/Collectible.h"

class CollectionElementFeatured;
class IntVariable;

class ShopButtonNotification : public engine::Behaviour {
public:
    // Designer data. Without a cost the badge stays down.
    engine::Ref<IntVariable> currencyCost;
    engine::Ref<engine::GameObject> notification;

    // The locked currency collectibles, as of the last check.
    std::vector<engine::Ref<Collectible>> unlockableCollectibles;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void CheckCurrency();
    bool CheckUnlocable();

private:
    void OnFeatured(const CollectionElementFeatured&) { CheckCurrency(); }

    bool subscribed = false;
};
