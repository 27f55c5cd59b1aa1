#pragma once
// The reward offered when the reward progress is full: the level summary hands over to it
// (RewardPanelRequested). Opening it empties the progress, so a decline forfeits the reward. It
// offers the first eligible of its subpanels; the player claims it by a rewarded advertisement
// ("Reward"), claims it plainly, or declines. Its close ends the level's cycle with
// LevelSummaryFinished, raised once per opening.
//
// Button times from the show: the ad claim grows in over 0.35 s, the plain claim from 0.35 s to
// 0.7 s, the decline fades in from 2.7 s and is touchable at 3.05 s. An ad answer other than
// Watched brings the buttons back; a Watched one claims and closes after the claim animation. Once
// a claim has started (plain or watched) no later answer brings the buttons back.
//
// Choice of this game: with no eligible subpanel the panel still opens and its claims grant
// nothing and close it, so the level's cycle always ends.
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "src/ads/AdExchange.h"
#include "src/ui/panels/Panel.h"
#include "src/ui/panels/RewardSubpanel.h"

class AdFinished;
class RewardPanelRequested;
namespace engine {
class Button;
class CanvasGroup;
class Text;
} // namespace engine

class RewardPanel : public Panel {
public:
    static constexpr const char* AdSourceId = "Reward";
    static constexpr float ButtonsAnimationDuration = 0.35f;
    static constexpr float DeclineAnimationDelay = 2.0f;

    // Designer data: the rewards in order of preference, the buttons on their groups, the two
    // subtitles (before and after the claim).
    std::vector<engine::Ref<RewardSubpanel>> subpanels;
    engine::Ref<engine::CanvasGroup> claimRewardButtonGroup;
    engine::Ref<engine::Button> claimRewardButton;
    engine::Ref<engine::CanvasGroup> claimRewardButtonBasicGroup;
    engine::Ref<engine::Button> claimRewardBasicButton;
    engine::Ref<engine::CanvasGroup> declineRewardButtonGroup;
    engine::Ref<engine::Button> declineRewardButton;
    engine::Ref<engine::Text> subtitleLockedText;
    engine::Ref<engine::Text> subtitleUnlockedText;

    void Awake() override;
    void OnDestroy() override;
    void Show(bool shouldAnimate) override;

    virtual void OnClaimRewardButtonClicked();
    virtual void OnClaimRewardBasicButtonClicked();
    virtual void OnDeclineRewardButtonClicked();

    RewardSubpanel* CurrentSubpanel() const { return currentSubpanel.get(); }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnRewardPanelRequested(const RewardPanelRequested& e);
    void OnAdAnswer(AdExchange::Answer answer, const AdFinished& e);
    void ChooseSubpanel();
    void HideButtons();
    void ShowButtons();
    void StartButtonsEntrance();
    void ShowSubtitle(bool unlocked);
    void ClaimAndClose();

    engine::Sequence animationSequence;
    engine::Ref<RewardSubpanel> currentSubpanel;
    AdExchange ads{AdSourceId};
    bool finishPending = false;
    // Set by the claim, cleared by the next opening: a claim grants once per opening.
    bool claimStarted = false;
    bool subscribed = false;
};
