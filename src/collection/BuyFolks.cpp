#include "src/collection/BuyFolks.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/collection/PanelCharacter.h"
#include "src/core/events/CollectibleUnlocked.h"
#include "src/core/save/CollectionSavable.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/GameState.h"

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
    } else if (const PanelCharacter* bought = panel.get(); bought && label) {
        label->color = bought->colorDisabled;
    }
    if (engine::Button* button = GetComponent<engine::Button>()) button->interactable = affordable;
}

void BuyFolks::OnClick() {
    PanelCharacter* bought = panel.get();
    if (!CanAfford() || !bought) return;
    Player* character = bought->player.get();
    auto currency = GameState::Default().Get<CurrencySavable>();
    currency->SetValue(currency->value() - price);
    if (character) GameState::Default().Get<CollectionSavable>()->Unlock(character->UniqueId());
    Refresh();
    bought->UpdateLock();
    // Now owned: the tap selects and confirms it.
    bought->OnClick();
    for (PanelCharacter* each : PanelCharacter::panels())
        each->UpdateLock();
    if (character) CollectibleUnlocked::Raise(engine::Ref<Collectible>(character));
}
