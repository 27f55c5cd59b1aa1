#pragma once
// The level summary, opened by a completed level: it shows the currency the level earns (the coins
// collected times the bonus multiplier), pays it at 0.5 s after its show animation, adds the reward
// progress, advances the saved level index and offers a rewarded advertisement ("MultiplyCurrency")
// that pays the same amount once more. It closes with LevelSummaryFinished, or hands over to the
// reward panel (RewardPanelRequested) when the reward progress is full.
//
// Times from the end of the show animation: payout 0.5 s; continue button in from 1.5 s, clickable
// at 1.85 s; multiply button in from 1.85 s, clickable at 2.2 s; decline button fades in from 4.2 s,
// clickable at 4.55 s. A watched ad pays again at once and closes the summary 1 s later; any other
// answer brings the three buttons back.
//
// Choices of this game:
//  - The coins are the ones collected in this play-through (the latest ScoreAdded heard since the
//    panel was made, 0 if none), so a level without coins never pays the previous level's again.
//  - One summary per play-through: a second Completed in the same scene opens nothing, so the
//    level advances and pays once.
//  - Only answers for "MultiplyCurrency" touch its pending request; another placement's answer
//    leaves it waiting for its own.
//  - Full reward progress with nothing listening to RewardPanelRequested (no reward panel in the
//    scene): the summary finishes as usual and the progress stays full for the reward panel.
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "src/ads/AdExchange.h"
#include "src/ui/panels/Panel.h"

class AdFinished;
class Counter;
class CurveVariable;
class FloatVariable;
class LevelFinished;
class ScoreAdded;
class UIAnimation;
namespace engine {
class Button;
class CanvasGroup;
class Text;
} // namespace engine

class LevelSummaryPanel : public Panel {
public:
    static constexpr const char* AdSourceId = "MultiplyCurrency";
    static constexpr float ConversionAnimationDelay = 0.5f;
    static constexpr float ConversionAnimationDuration = 1.0f;
    static constexpr float ButtonsAnimationDuration = 0.35f;
    static constexpr float DeclineAnimationDelay = 2.0f;
    static constexpr int FullRewardProgress = 100;

    // Designer data.
    engine::Ref<engine::CanvasGroup> nextLevelButtonBasicGroup;
    engine::Ref<engine::Button> nextLevelButtonBasic;
    engine::Ref<engine::CanvasGroup> multiplyCurrencyButtonGroup;
    engine::Ref<engine::Button> multiplyCurrencyButton;
    engine::Ref<engine::CanvasGroup> declineCurrencyButtonGroup;
    engine::Ref<engine::Button> declineCurrencyButton;
    engine::Ref<CurveVariable> scoreToRewardProgressMultiplierCurve;
    // Overwritten at every show with the bonus multiplier.
    engine::Ref<FloatVariable> scoreToCurrencyMultiplier;
    engine::Ref<Counter> currencyCounter;
    // Played at every payout: the coins flying to the currency counter.
    engine::Ref<UIAnimation> currencyAnimation;
    engine::Ref<engine::Text> multiplier;

    void Awake() override;
    void OnDestroy() override;

    void Show(bool shouldAnimate) override;

    virtual void OnLevelFinished(const LevelFinished& e);
    virtual void OnMultiplyCurrencyButtonClicked();
    virtual void OnDeclineCurrencyClicked();
    void OnNextLevelButtonBasicClicked() { OnDeclineCurrencyClicked(); }

    bool isAdRunning() const { return ads.IsPending(); }
    // What the level earns: coins times the multiplier, truncated toward zero.
    int EarnedCurrency() const;

protected:
    void OnShow() override;

private:
    void BindButtons();
    void HideButtons();
    void ShowButtons();
    void StartConversionSequence();
    void Convert();
    void ConvertCurrency();
    void ConvertRewardProgress();
    void Transition();
    void OnAdAnswer(AdExchange::Answer answer, const AdFinished& e);
    void OnScoreAdded(const ScoreAdded& e);

    engine::Sequence animationSequence;
    float currencyPerCoin = 0;
    int collectedCoins = 0;
    AdExchange ads{AdSourceId};
    bool opened = false;
    bool subscribed = false;
};
