/*
 * Pays currency for a request and its answer: OnClick marks the request as pending and raises
 * AdRequested, and OnAdFinished pays if the ad was watched and takes the mark away. Awake fills in
 * the label and connects the button and the event.
 */
#include "src/ads/GainCurrencyButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/assets/IntVariable.h"
#include "src/core/events/AdFinished.h"
#include "src/core/events/AdLureShown.h"
#include "src/core/events/AdRequested.h"
#include "src/core/localization/LocalizationManager.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/GameState.h"
#include "src/ui/panels/NumberFormat.h"

void GainCurrencyButton::Awake() {
    if (engine::Text* label = currencyGainLabel.get()) {
        const std::string format = LocalizationManager::Localize(label->text);
        // Overwrites the key with the finished text, so this can run only once per label; a second
        // run would look up the finished text as a key.
        NumberFormat::Write(format, Gain(), label->text);
    }
    button = GetComponent<engine::Button>();
    if (engine::Button* b = button.get()) {
        // The handler holds a Ref instead of this, so it can check that the component still exists
        // when clicked.
        engine::Ref<GainCurrencyButton> self = this;
        b->onClick.AddListener([self] {
            if (GainCurrencyButton* gain = self.get()) gain->OnClick();
        });
    } else {
        engine::Log::Error("GainCurrencyButton", gameObject()->name + " has no Button to listen to");
    }
    AdFinished::AddListener<&GainCurrencyButton::OnAdFinished>(this);
    subscribed = true;
}

void GainCurrencyButton::OnEnable() {
    if (shown) AdLureShown::Raise(std::string(AdSourceId));
    shown = true;
}

void GainCurrencyButton::OnDestroy() {
    if (subscribed) AdFinished::RemoveListener<&GainCurrencyButton::OnAdFinished>(this);
    subscribed = false;
}

int GainCurrencyButton::Gain() const {
    const IntVariable* gain = currencyGain.get();
    return gain ? gain->Value : 0;
}

void GainCurrencyButton::OnClick() {
    // Set before raising, because an answer can come before Raise returns, as when ads are not
    // configured; set afterwards, it would miss that answer.
    shouldGrantMoney = true;
    AdRequested::Raise(AdType::Rewarded, std::string(AdSourceId));
}

void GainCurrencyButton::OnAdFinished(const AdFinished& e) {
    if (!shouldGrantMoney || e.SourceId != AdSourceId) return;
    if (e.AdResult == AdResult::Watched) {
        auto currency = GameState::Default().Get<CurrencySavable>();
        currency->SetValue(currency->value() + Gain());
    }
    // A failed answer ends the request too, so a Watched after NotReady pays nothing until the
    // next click.
    shouldGrantMoney = false;
}
