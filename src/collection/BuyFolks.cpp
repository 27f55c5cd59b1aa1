/*
 * Sells one character at a time from a button that hides itself on Awake. Offer stores the seller,
 * character, price and callback without redrawing; enabling the object does that through Refresh,
 * so an offer made while the button is visible needs its own Refresh. A click pays, unlocks,
 * redraws, runs the callback and last raises CollectibleUnlocked.
 */
#include "src/collection/BuyFolks.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/events/CollectibleUnlocked.h"
#include "src/core/save/CollectionSavable.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/GameState.h"
#include "src/core/save/SaveBatch.h"

void BuyFolks::Awake() {
    Instance = this;
    if (engine::Button* button = GetComponent<engine::Button>()) {
        engine::Ref<BuyFolks> self = this;
        button->onClick.AddListener([self] {
            if (BuyFolks* buy = self.get()) buy->OnClick();
        });
    }
    gameObject()->SetActive(false);
}

void BuyFolks::OnEnable() {
    Refresh();
}

void BuyFolks::Offer(engine::Behaviour& from, Player* offered, engine::Color colorShort,
                     std::function<void()> sold) {
    seller = &from;
    character = offered;
    if (offered) price = offered->price;
    priceColorShort = colorShort;
    onSold = std::move(sold);
}

bool BuyFolks::CanAfford() const {
    return GameState::Default().Get<CurrencySavable>()->value() >= price;
}

void BuyFolks::Refresh() {
    const bool affordable = CanAfford();
    engine::Text* label = priceText.get();
    if (label) label->text = std::to_string(price);
    if (engine::Image* back = background.get()) back->SetEnabled(affordable);
    if (affordable) {
        if (engine::Image* sign = icon.get()) sign->color = engine::Color::White();
        if (label) label->color = engine::Color::White();
    } else if (seller.get() && label) {
        // Without a live seller there is no current offer, so the label keeps the colour it had.
        label->color = priceColorShort;
    }
    if (engine::Button* button = GetComponent<engine::Button>()) button->interactable = affordable;
}

void BuyFolks::OnClick() {
    // Asked again at the click, because the balance may have changed or the seller been destroyed
    // since the last Refresh.
    if (!CanAfford() || !seller.get()) return;
    Player* sold = character.get();
    // The price, the character and whatever the sale makes its listeners save are one change.
    SaveBatch batch;
    auto currency = GameState::Default().Get<CurrencySavable>();
    // CanAfford has just held, so this can't go below zero: a balance of 1000 at a price of 1000
    // leaves 0.
    currency->SetValue(currency->value() - price);
    if (sold) GameState::Default().Get<CollectionSavable>()->Unlock(sold->UniqueId());
    Refresh();
    // A copy: the seller's answer may make a new offer, which replaces the one running.
    if (const std::function<void()> then = onSold) then();
    if (sold) CollectibleUnlocked::Raise(engine::Ref<Collectible>(sold));
}
