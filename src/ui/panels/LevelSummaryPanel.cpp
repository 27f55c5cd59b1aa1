/*
 * Runs the end of a completed level as a chain of timed steps. Score events keep the latest coin
 * total; a Completed result raises the pause and calls Show, which fixes the rate, and OnShow
 * follows when the show animation ends. OnShow advances the saved level and schedules the payout
 * and the button entrances. The continue and decline buttons then lead straight to Transition,
 * while the multiply button requests an ad whose answer either pays again before Transition or
 * brings the buttons back.
 */
#include "src/ui/panels/LevelSummaryPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/core/assets/CurveVariable.h"
#include "src/core/assets/FloatVariable.h"
#include "src/core/events/AdLureShown.h"
#include "src/core/events/LevelFinished.h"
#include "src/core/events/LevelSummaryFinished.h"
#include "src/core/events/LevelSummaryStarted.h"
#include "src/core/events/PauseToggled.h"
#include "src/core/events/RewardPanelRequested.h"
#include "src/core/events/ScoreAdded.h"
#include "src/core/events/VibrationRequested.h"
#include "src/core/save/CurrencySavable.h"
#include "src/core/save/GameState.h"
#include "src/core/save/LevelIndexSavable.h"
#include "src/core/save/RewardProgressSavable.h"
#include "src/core/save/SaveBatch.h"
#include "src/level/Coin.h"
#include "src/ui/meta/ButtonBinding.h"
#include "src/ui/meta/UIAnimation.h"
#include "src/ui/panels/ButtonGroupEntrance.h"
#include "src/ui/panels/Counter.h"
#include "src/ui/panels/NumberFormat.h"

using namespace engine;

namespace {

// When each step of the conversion sequence happens, from the end of the show animation.
constexpr float ContinueIn =
    LevelSummaryPanel::ConversionAnimationDelay + LevelSummaryPanel::ConversionAnimationDuration;
// 0.5 + 1.0 + 0.35 = 1.85 s: the multiply button starts to grow just as the continue button is
// fully in.
constexpr float MultiplyIn = ContinueIn + LevelSummaryPanel::ButtonsAnimationDuration;
// 1.85 + 0.35 + 2.0 = 4.2 s: declining is offered 2 s after the multiply button is fully in.
constexpr float DeclineIn =
    MultiplyIn + LevelSummaryPanel::ButtonsAnimationDuration + LevelSummaryPanel::DeclineAnimationDelay;

using E = ButtonGroupEntrance;

template <class Savable> int Saved() {
    return GameState::Default().Get<Savable>()->value();
}
template <class Savable> void Save(int value) {
    GameState::Default().Get<Savable>()->SetValue(value);
}

} // namespace

void LevelSummaryPanel::Awake() {
    LevelFinished::AddListener<&LevelSummaryPanel::OnLevelFinished>(this);
    ads.Listen<&LevelSummaryPanel::OnAdAnswer>(this);
    ScoreAdded::AddListener<&LevelSummaryPanel::OnScoreAdded>(this);
    subscribed = true;
    BindButtons();
}

void LevelSummaryPanel::OnDestroy() {
    if (subscribed) {
        LevelFinished::RemoveListener<&LevelSummaryPanel::OnLevelFinished>(this);
        ads.Stop();
        ScoreAdded::RemoveListener<&LevelSummaryPanel::OnScoreAdded>(this);
        subscribed = false;
    }
    // This sequence is separate from the private one of the same name in Panel, which
    // Panel::OnDestroy kills itself.
    animationSequence.Kill();
    Panel::OnDestroy();
}

void LevelSummaryPanel::BindButtons() {
    ButtonBinding::Bind<&LevelSummaryPanel::OnNextLevelButtonBasicClicked>(this, nextLevelButtonBasic.get());
    ButtonBinding::Bind<&LevelSummaryPanel::OnMultiplyCurrencyButtonClicked>(this,
                                                                             multiplyCurrencyButton.get());
    ButtonBinding::Bind<&LevelSummaryPanel::OnDeclineCurrencyClicked>(this, declineCurrencyButton.get());
}

void LevelSummaryPanel::OnScoreAdded(const ScoreAdded& e) {
    // The event carries a running total, so it replaces the old value: totals of 3 and then 5
    // leave 5 coins, not 8.
    collectedCoins = e.TotalScore;
}

void LevelSummaryPanel::OnLevelFinished(const LevelFinished& e) {
    // Nothing resets opened, so a panel pays for one level at most; results other than Completed
    // leave it unset.
    if (e.LevelResult != LevelResult::Completed || opened) return;
    opened = true;
    // The matching PauseToggled(false) comes from LevelTransitionPanel, after its curtain has gone
    // away again.
    PauseToggled::Raise(true);
    Show(true);
}

int LevelSummaryPanel::EarnedCurrency() const {
    return static_cast<int>(static_cast<float>(collectedCoins) * currencyPerCoin);
}

void LevelSummaryPanel::Show(bool shouldAnimate) {
    // The rate must be set before the counter below reads EarnedCurrency, which would give 0 with
    // the initial rate. It is copied, so both payouts use the rate shown here even if
    // Coin::scoreMultiplier changes meanwhile.
    currencyPerCoin = static_cast<float>(Coin::scoreMultiplier);
    if (FloatVariable* perCoin = scoreToCurrencyMultiplier.get()) perCoin->Value = currencyPerCoin;
    if (Text* label = multiplier.get()) NumberFormat::Write("x{0}", Coin::scoreMultiplier, label->text);
    Panel::Show(shouldAnimate);
    // The buttons stay hidden until their steps in the conversion sequence bring them in.
    HideButtons();
    if (Counter* counter = currencyCounter.get()) counter->Initialize(EarnedCurrency());
    LevelSummaryStarted::Raise();
    VibrationRequested::Raise(VibrationType::Success);
}

void LevelSummaryPanel::OnShow() {
    Panel::OnShow();
    // The payout is only scheduled here and runs 0.5 s later, so ConvertRewardProgress already
    // finds the index advanced below.
    StartConversionSequence();
    // From here on the completed level counts as passed: the next scene load plays the next one.
    Save<LevelIndexSavable>(Saved<LevelIndexSavable>() + 1);
    AdLureShown::Raise(std::string(AdSourceId));
}

// The steps still pending run at their times even while the buttons are hidden.
void LevelSummaryPanel::HideButtons() {
    E::SetShown(nextLevelButtonBasicGroup, multiplyCurrencyButtonGroup, declineCurrencyButtonGroup, false);
}

void LevelSummaryPanel::ShowButtons() {
    E::SetShown(nextLevelButtonBasicGroup, multiplyCurrencyButtonGroup, declineCurrencyButtonGroup, true);
}

void LevelSummaryPanel::StartConversionSequence() {
    // A sequence left from an earlier show is dropped first, as its pending payout would otherwise
    // run beside the new one.
    animationSequence.Kill();
    Ref<LevelSummaryPanel> self = this;
    animationSequence = Sequence::Create().SetTarget(this);
    animationSequence.InsertCallback(ConversionAnimationDelay, [self] {
        if (LevelSummaryPanel* panel = self.get()) panel->Convert();
    });
    E::InsertGrow(animationSequence, ContinueIn, ButtonsAnimationDuration, nextLevelButtonBasicGroup);
    E::InsertGrow(animationSequence, MultiplyIn, ButtonsAnimationDuration, multiplyCurrencyButtonGroup);
    E::InsertFadeIn(animationSequence, DeclineIn, ButtonsAnimationDuration, declineCurrencyButtonGroup);
}

// The level's coins and its reward progress are one change: a kill keeps both or neither.
void LevelSummaryPanel::Convert() {
    SaveBatch batch;
    ConvertCurrency();
    ConvertRewardProgress();
}

// Runs once for the normal payout and once more after a watched ad: with 200 saved and 36 earned,
// the balance goes to 236 and then to 272.
void LevelSummaryPanel::ConvertCurrency() {
    Save<CurrencySavable>(Saved<CurrencySavable>() + EarnedCurrency());
    if (UIAnimation* animation = currencyAnimation.get()) animation->Play();
}

// The level index was advanced at the end of the show, so the curve is read at the 1-based
// number of the level just completed.
void LevelSummaryPanel::ConvertRewardProgress() {
    const CurveVariable* curve = scoreToRewardProgressMultiplierCurve.get();
    // Without a curve the level adds no reward progress.
    const float perCoin =
        curve ? curve->Value.Evaluate(static_cast<float>(Saved<LevelIndexSavable>())) : 0.0f;
    // The gain is truncated and the sum capped: 30 coins at 0.5 each give 15, and with 90 already
    // saved the result is 100, not 105.
    const int gain = static_cast<int>(static_cast<float>(collectedCoins) * perCoin);
    Save<RewardProgressSavable>(std::min(gain + Saved<RewardProgressSavable>(), FullRewardProgress));
}

void LevelSummaryPanel::OnMultiplyCurrencyButtonClicked() {
    if (ads.IsPending()) return;
    // The buttons are hidden before the request, so that even an answer arriving during the call
    // could bring them back.
    HideButtons();
    ads.Request(AdType::Rewarded);
}

void LevelSummaryPanel::OnDeclineCurrencyClicked() {
    HideButtons();
    Transition();
}

// Answers that do not belong to this panel's request change nothing. The multiply button becomes
// clickable only after the first payout, so killing the sequence on a watched ad cannot lose that
// payout. It does stop late entrances: if the ad ends at 3.5 s, the decline button would otherwise
// fade in at 4.2 s, before the summary closes at 4.5 s.
void LevelSummaryPanel::OnAdAnswer(AdExchange::Answer answer, const AdFinished&) {
    using Answer = AdExchange::Answer;
    if (answer == Answer::Elsewhere || answer == Answer::Unasked) return;
    if (answer == Answer::NotWatched) {
        ShowButtons();
        return;
    }
    // The level earns twice the shown amount; the reward progress is added once only.
    animationSequence.Kill();
    ConvertCurrency();
    Ref<LevelSummaryPanel> self = this;
    animationSequence = Sequence::Create().SetTarget(this);
    // The wait gives the second payout's currency animation time to play before the summary
    // closes.
    animationSequence.InsertCallback(ConversionAnimationDuration, [self] {
        if (LevelSummaryPanel* panel = self.get()) panel->Transition();
    });
}

void LevelSummaryPanel::Transition() {
    const bool full = Saved<RewardProgressSavable>() >= FullRewardProgress;
    // Listeners are counted first because a request nobody hears would leave the game without a
    // next step. On this path LevelSummaryFinished is not raised, so the level transition does not
    // start from here.
    if (full && RewardPanelRequested::ListenerCount() > 0) {
        Hide(false);
        RewardPanelRequested::Raise();
        return;
    }
    if (full) Log::Info("LevelSummaryPanel", "the reward progress is full but no reward panel takes it over");
    Hide(true);
    LevelSummaryFinished::Raise();
}
