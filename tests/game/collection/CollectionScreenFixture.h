/*
 * Supplies the shared set-up of the collection tests by joining the engine, save and asset
 * fixtures and assembling the screen from game objects. A test normally calls MakeCollection
 * first, which fills characters and registers the "Collection" asset, and then BuildPanel, which
 * wires the panel and runs one frame. Ownership and currency are set through the default
 * GameState, apart from the panel. FeaturedLog can be placed around any step to record the
 * featured events it causes.
 */
#pragma once
// A collection of currency and reward characters, built as the game scene builds it, and the
// collection screen laid out as a designer would: a featured display, one Currency section whose
// grid has one slot more than it needs, and the random-unlock button.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assets/AssetScope.h"
#include "game/save/SaveFixture.h"
#include "src/collection/CollectionElement.h"
#include "src/collection/CollectionPanel.h"
#include "src/collection/CollectionSection.h"
#include "src/collection/ItemCollection.h"
#include "src/collection/UnlockRandomCollectibleButton.h"
#include "src/core/events/CollectionElementFeatured.h"
#include "src/core/save/CollectionSavable.h"
#include "src/core/save/CurrencySavable.h"

namespace testing {

struct CharacterEntry {
    // Kept as a bare pointer and copied into the stored builder functions, so the text must
    // outlive the collection, as string literals do.
    const char* id;
    CollectibleType type;
};

// Every featured event delivered while it lives, by id ("" for an empty one).
struct FeaturedLog {
    std::vector<std::string> ids;
    FeaturedLog() { CollectionElementFeatured::AddListener<&FeaturedLog::On>(this); }
    // Without this, an event raised after the log has gone would call into a dead object.
    ~FeaturedLog() { CollectionElementFeatured::RemoveListener<&FeaturedLog::On>(this); }
    // The listener is bound to this object's address. A copy would not be registered, yet its
    // destructor would try to remove a listener it had not added.
    FeaturedLog(const FeaturedLog&) = delete;
    FeaturedLog& operator=(const FeaturedLog&) = delete;
    void On(const CollectionElementFeatured& e) {
        ids.push_back(e.Collectible ? e.Collectible->UniqueId() : "");
    }
};

struct CollectionScreenFixture : EngineFixture, SaveFixture, assets_test::AssetScope {
    // Filled by MakeCollection and empty until then. The fixture does not delete these players.
    std::vector<Player*> characters;

    // Default, Robot and Ninja for currency, Wizard for reward progress.
    void MakeCollection(std::vector<CharacterEntry> entries = {{"Default", CollectibleType::Currency},
                                                               {"Robot", CollectibleType::Currency},
                                                               {"Ninja", CollectibleType::Currency},
                                                               {"Wizard", CollectibleType::RewardProgress}}) {
        auto collection = std::make_unique<ItemCollection>();
        for (CharacterEntry entry : entries)
            collection->Prefabs.emplace_back(entry.id, [entry] {
                auto* player = engine::GameObject::Create(entry.id)->AddComponent<Player>();
                player->id = entry.id;
                player->type = entry.type;
                return player;
            });
        // Uses the collection before the next statement moves it into the asset database.
        characters = collection->InstantiateAll(nullptr);
        AssetDatabase::Add("Collection", std::move(collection));
    }
    Player& Character(const std::string& id) {
        for (Player* player : characters)
            if (player->UniqueId() == id) return *player;
        FAIL("no character " << id);
        // FAIL already ends the test by throwing; this satisfies the compiler, since the function
        // must return a reference on each path.
        throw 0;
    }
    // Works on the save by id, without going through the character's own Unlock.
    static void Own(const char* id) { GameState::Default().Get<CollectionSavable>()->Unlock(id); }
    static void SetCurrency(int value) { GameState::Default().Get<CurrencySavable>()->SetValue(value); }
    static int Currency() { return GameState::Default().Get<CurrencySavable>()->value(); }

    static CollectionElement* Element(const char* name, bool clickable) {
        engine::GameObject* root = engine::GameObject::Create(name);
        // The Button goes on first, so it is already present when the CollectionElement is added.
        // The featured display is built without one.
        if (clickable) root->AddComponent<engine::Button>();
        auto* element = root->AddComponent<CollectionElement>();
        element->previewImage =
            engine::GameObject::Create("Preview", root->transform())->AddComponent<engine::Image>();
        element->lockIcon =
            engine::GameObject::Create("Lock", root->transform())->AddComponent<engine::Image>();
        element->featuredBorder =
            engine::GameObject::Create("Border", root->transform())->AddComponent<engine::Image>();
        // Starts off, so a border seen later was switched on by the code under test.
        element->featuredBorder->SetEnabled(false);
        return element;
    }

    // The default of four slots leaves one spare for the three Currency characters of the default
    // collection. The section keeps its default type, which the tests rely on being Currency.
    CollectionPanel* BuildPanel(int slots = 4) {
        engine::GameObject* root = engine::GameObject::Create("CollectionPanel");
        engine::GameObject* content = engine::GameObject::Create("Content", root->transform());
        auto* panel = root->AddComponent<CollectionPanel>();
        panel->content = content->AddComponent<engine::CanvasGroup>();
        CollectionElement* featured = Element("Featured", false);
        featured->isFeatured = true;
        panel->featuredElement = featured;
        auto* section =
            engine::GameObject::Create("Section", content->transform())->AddComponent<CollectionSection>();
        section->titleText = engine::GameObject::Create("Title")->AddComponent<engine::Text>();
        for (int i = 1; i <= slots; ++i)
            section->elements.emplace_back(Element(("Slot" + std::to_string(i)).c_str(), true));
        panel->sections.emplace_back(section);
        Frames(1); // started, as the screen is before any request reaches it
        return panel;
    }
    // Reaches into the first section only; at() throws on an index past the last slot.
    static CollectionElement& Slot(CollectionPanel& panel, std::size_t index) {
        return *panel.sections.front()->elements.at(index);
    }
    static bool Bordered(const CollectionElement& element) { return element.featuredBorder->enabled(); }

    static UnlockRandomCollectibleButton* BuildUnlockButton() {
        engine::GameObject* root = engine::GameObject::Create("UnlockRandomCollectibleButton");
        // Inactive while it is wired, so that code run on activation finds the label, overlay and
        // blocker already set.
        root->SetActive(false);
        root->AddComponent<engine::Button>();
        auto* unlock = root->AddComponent<UnlockRandomCollectibleButton>();
        unlock->currencyCostLabel = engine::GameObject::Create("Price")->AddComponent<engine::Text>();
        unlock->inactiveOverlay = engine::GameObject::Create("Overlay")->AddComponent<engine::Image>();
        unlock->inputBlocker = engine::GameObject::Create("Blocker")->AddComponent<engine::Image>();
        root->SetActive(true);
        return unlock;
    }
};

} // namespace testing
