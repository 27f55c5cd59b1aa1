#include "src/ui/panels/RevivePanel.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "src/core/events/AdLureShown.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/PauseToggled.h"
#include "src/core/events/ReviveDeclined.h"
#include "src/core/events/ReviveUsed.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/GameState.h"
#include "src/feedback/FeedbackEventManager.h"

namespace {

void PlayClick() {
    FeedbackEventManager::Play(FeedbackEventData::FeedbackEventType::UiButtonClicked);
}

void Bind(const engine::Ref<engine::Button>& button, RevivePanel* panel, void (RevivePanel::*handler)()) {
    engine::Button* target = button.get();
    if (!target) return;
    engine::Ref<RevivePanel> self = panel;
    target->onClick.AddListener([self, handler] {
        if (RevivePanel* p = self.get()) std::invoke(handler, p);
    });
}

} // namespace

void RevivePanel::Awake() {
    Bind(reviveButton, this, &RevivePanel::OnReviveButtonClicked);
    Bind(reviveButtonCurrency, this, &RevivePanel::OnReviveButtonCurrencyClicked);
    Bind(declineReviveButton, this, &RevivePanel::OnDeclineReviveButtonClicked);
    Bind(declineReviveButtonBasic, this, &RevivePanel::OnDeclineReviveButtonBasicClicked);
    LevelFinished::AddListener<&RevivePanel::OnLevelFinished>(this);
    ads.Listen<&RevivePanel::OnAdAnswer>(this);
    subscribed = true;
}

void RevivePanel::OnDestroy() {
    if (subscribed) {
        LevelFinished::RemoveListener<&RevivePanel::OnLevelFinished>(this);
        ads.Stop();
        subscribed = false;
    }
    Panel::OnDestroy();
}

void RevivePanel::OnLevelFinished(const LevelFinished& e) {
    if (e.LevelResult != LevelResult::Failed) return;
    PauseToggled::Raise(true);
    Show(true);
}

void RevivePanel::Show(bool shouldAnimate) {
    Panel::Show(shouldAnimate);
    ads.Forget();
    SetButtonsShown(true);
}

void RevivePanel::OnShow() {
    Panel::OnShow();
    AdLureShown::Raise(AdSourceId);
}

void RevivePanel::SetButtonsShown(bool shown) {
    engine::CanvasGroup* group = buttonGroup.get();
    if (!group) return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
    group->interactable = shown;
}

void RevivePanel::OnReviveButtonClicked() {
    PlayClick();
    SetButtonsShown(false);
    ads.Request(AdType::Rewarded);
}

// A watched ad is answered twice (Watched, then Skipped): only an answer to a request of this
// panel revives, so the run comes back once per ad; every other answer brings the buttons back.
void RevivePanel::OnAdAnswer(AdExchange::Answer answer, const AdFinished&) {
    if (answer == AdExchange::Answer::Elsewhere) return;
    if (answer == AdExchange::Answer::Watched)
        Revive();
    else
        SetButtonsShown(true);
}

void RevivePanel::OnReviveButtonCurrencyClicked() {
    const IntVariable* price = reviveCost.get();
    if (!price) {
        engine::Log::Error("RevivePanel", "no revive price is set: the revive is not sold");
        return;
    }
    PlayClick();
    auto currency = GameState::Default().Get<CurrencySavable>();
    currency->SetValue(currency->value() - price->Value);
    Revive();
}

void RevivePanel::Revive() {
    PauseToggled::Raise(false);
    ReviveUsed::Raise();
    Hide(true);
}

void RevivePanel::OnDeclineReviveButtonClicked() {
    PlayClick();
    ReviveDeclined::Raise();
    Hide(true);
}
