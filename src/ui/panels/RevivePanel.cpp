/*
 * A failed level pauses the game and opens this panel, and control leaves it by one of three
 * routes. The ad button hides the buttons and sends a request through ads, whose answer arrives
 * later in OnAdAnswer; the currency button pays and revives within the click; a decline raises its
 * event and hides. Both paid routes meet in Revive, which lifts the pause, while the decline route
 * does not touch the pause itself.
 */
#include "src/ui/panels/RevivePanel.h"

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
#include "src/core/save/SaveBatch.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/ui/meta/ButtonBinding.h"

namespace {

void PlayClick() {
    FeedbackEventManager::Play(FeedbackEventData::FeedbackEventType::UiButtonClicked);
}

} // namespace

void RevivePanel::Awake() {
    ButtonBinding::Bind<&RevivePanel::OnReviveButtonClicked>(this, reviveButton.get());
    ButtonBinding::Bind<&RevivePanel::OnReviveButtonCurrencyClicked>(this, reviveButtonCurrency.get());
    ButtonBinding::Bind<&RevivePanel::OnDeclineReviveButtonClicked>(this, declineReviveButton.get());
    ButtonBinding::Bind<&RevivePanel::OnDeclineReviveButtonBasicClicked>(this,
                                                                         declineReviveButtonBasic.get());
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
    // The ad route hides the buttons, so each opening drops the earlier request and makes them
    // visible and touchable again.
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
    // Alpha alone would leave invisible buttons that still catch touches.
    group->blocksRaycasts = shown;
    group->interactable = shown;
}

void RevivePanel::OnReviveButtonClicked() {
    PlayClick();
    // Hidden before the request goes out, so an answer arriving during that call still has the
    // last word on whether the buttons show.
    SetButtonsShown(false);
    ads.Request(AdType::Rewarded);
}

// A watched ad is answered twice (Watched, then Skipped): only an answer to a request of this
// panel revives, so the run comes back once per ad; every other answer brings the buttons back.
void RevivePanel::OnAdAnswer(AdExchange::Answer answer, const AdFinished&) {
    // An answer from elsewhere changes nothing: buttons hidden for a pending request stay hidden.
    if (answer == AdExchange::Answer::Elsewhere) return;
    if (answer == AdExchange::Answer::Watched)
        Revive();
    else
        SetButtonsShown(true);
}

void RevivePanel::OnReviveButtonCurrencyClicked() {
    const IntVariable* price = reviveCost.get();
    // Checked before the click sound and the payment, so a missing price leaves only the log
    // entry.
    if (!price) {
        engine::Log::Error("RevivePanel", "no revive price is set: the revive is not sold");
        return;
    }
    PlayClick();
    // The price and whatever the revive's listeners save are one change.
    SaveBatch batch;
    auto currency = GameState::Default().Get<CurrencySavable>();
    // With 120 saved and a price of 50, the balance becomes 70.
    currency->SetValue(currency->value() - price->Value);
    Revive();
}

void RevivePanel::Revive() {
    // Unpausing comes first, so the listeners of ReviveUsed run after the pause is lifted.
    PauseToggled::Raise(false);
    ReviveUsed::Raise();
    Hide(true);
}

// Both decline buttons end here, so an override changes the two together.
void RevivePanel::OnDeclineReviveButtonClicked() {
    PlayClick();
    ReviveDeclined::Raise();
    Hide(true);
}
