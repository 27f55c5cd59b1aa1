#pragma once
// One kind of collectible on the collection screen: a title and a fixed grid of slots, filled in
// collection order. Only the Currency kind is shown at first; a tab switches kinds.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "src/core/types/Collectible.h"

class Collection;
class CollectionElement;
class CollectionSectionChanged;
namespace engine {
class Text;
}

class CollectionSection : public engine::Behaviour {
public:
    // Designer data.
    engine::Ref<engine::Text> titleText;
    std::vector<engine::Ref<CollectionElement>> elements;
    CollectibleType type = CollectibleType::Currency;

    // The collection's collectibles of this kind, in collection order.
    std::vector<engine::Ref<Collectible>> collectibles;

    void Awake() override;
    void OnDestroy() override;

    // No collection leaves every slot empty.
    void Initialize(const Collection* collection);
    void InitializeVisibility();
    void InitializeTitle();
    void InitializeElements();

private:
    void OnSectionChanged(const CollectionSectionChanged& e);
    void FeatureFirst();

    bool subscribed = false;
};
