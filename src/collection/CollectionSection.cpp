/*
 * Filters the collection down to one kind of collectible, lays the result out over the slots and
 * reacts to tab switches. Initialize fills the list before its three steps run, because the
 * visibility step searches it for the saved featured item and the slots are assigned from it by
 * index. Later a CollectionSectionChanged event either hides the section or shows it and features
 * its first collectible.
 */
#include "src/collection/CollectionSection.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/collection/Collection.h"
#include "src/collection/CollectionElement.h"
#include "src/core/events/CollectionElementFeatured.h"
#include "src/core/events/CollectionSectionChanged.h"
#include "src/core/localization/LocalizationManager.h"
#include "src/core/save/GameState.h"
#include "src/core/save/ItemFeaturedSavable.h"
#include "src/core/save/SaveBatch.h"

void CollectionSection::Awake() {
    // Listening lasts until OnDestroy rather than until the object is deactivated, so a section
    // that hid itself can still receive the event that shows it again.
    CollectionSectionChanged::AddListener<&CollectionSection::OnSectionChanged>(this);
    subscribed = true;
}

void CollectionSection::OnDestroy() {
    if (subscribed) CollectionSectionChanged::RemoveListener<&CollectionSection::OnSectionChanged>(this);
    subscribed = false;
}

void CollectionSection::Initialize(const Collection* collection) {
    collectibles.clear();
    if (collection)
        for (engine::Ref<Collectible>& item : collection->Collectibles())
            if (item && item->Type() == type) collectibles.push_back(std::move(item));
    InitializeVisibility();
    InitializeTitle();
    InitializeElements();
}

void CollectionSection::InitializeVisibility() {
    // The early return also keeps the other kinds from raising a featured event while they are set
    // up.
    if (type != CollectibleType::Currency) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    const std::string& featured = GameState::Default().Get<ItemFeaturedSavable>()->value();
    // Stays empty when the saved id belongs to no collectible of this section; the event is then
    // raised with an empty Ref.
    engine::Ref<Collectible> match;
    for (const engine::Ref<Collectible>& item : collectibles)
        if (item->UniqueId() == featured) {
            match = item;
            break;
        }
    // Its listeners save the featured item and the chosen character together.
    SaveBatch batch;
    CollectionElementFeatured::Raise(std::move(match));
}

void CollectionSection::InitializeTitle() {
    if (engine::Text* title = titleText.get())
        title->text =
            LocalizationManager::Localize(std::string("CollectionSection") + std::string(ToString(type)));
}

void CollectionSection::InitializeElements() {
    // With 9 slots and 7 collectibles, slots 7 and 8 receive nullptr; collectibles beyond the last
    // slot are not shown.
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (CollectionElement* element = elements[i].get())
            element->Initialize(i < collectibles.size() ? collectibles[i].get() : nullptr);
}

void CollectionSection::OnSectionChanged(const CollectionSectionChanged& e) {
    if (e.Type != type) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    FeatureFirst();
}

void CollectionSection::FeatureFirst() {
    SaveBatch batch;
    CollectionElementFeatured::Raise(collectibles.empty() ? engine::Ref<Collectible>()
                                                          : collectibles.front());
}
