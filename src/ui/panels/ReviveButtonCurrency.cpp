/*
 * Keeps a button usable only while the saved currency covers the revive price. Awake writes the
 * price into the label once and sets the first state; after that, each change of the currency runs
 * Refresh again.
 */
#include "src/ui/panels/ReviveButtonCurrency.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/core/events/SavableChanged.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/GameState.h"
#include "src/ui/panels/NumberFormat.h"

void ReviveButtonCurrency::Awake() {
    button = GetComponent<engine::Button>();
    group = GetComponent<engine::CanvasGroup>();
    if (engine::Text* label = reviveCostLabel.get()) {
        if (const IntVariable* price = reviveCost.get()) {
            // The label's own text is the format, and Write empties its output before reading the
            // format, so the result needs a separate string.
            std::string shown;
            NumberFormat::Write(label->text, price->Value, shown);
            label->text = shown;
        }
    }
    SavableChanged::AddListener<&ReviveButtonCurrency::OnSavableChanged>(this);
    subscribed = true;
    // Events report changes only, so the balance already saved is checked here.
    Refresh();
}

void ReviveButtonCurrency::OnDestroy() {
    if (subscribed) SavableChanged::RemoveListener<&ReviveButtonCurrency::OnSavableChanged>(this);
    subscribed = false;
}

bool ReviveButtonCurrency::Affordable() const {
    const IntVariable* price = reviveCost.get();
    // An exact match is enough: 50 saved for a price of 50 can be paid. Without a price the button
    // stays disabled.
    return price && GameState::Default().Get<CurrencySavable>()->value() >= price->Value;
}

void ReviveButtonCurrency::OnSavableChanged(const SavableChanged& e) {
    // Changes to other saved values are ignored.
    if (dynamic_cast<const CurrencySavable*>(e.Savable.get())) Refresh();
}

void ReviveButtonCurrency::Refresh() {
    const bool affordable = Affordable();
    if (engine::Button* target = button.get()) target->interactable = affordable;
    if (engine::CanvasGroup* dim = group.get()) dim->alpha = affordable ? 1.0f : DimmedAlpha;
}
