#include "src/ui/panels/RewardPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/core/events/AdFinished.h"
#include "src/core/events/AdLureShown.h"
#include "src/core/events/LevelSummaryFinished.h"
#include "src/core/events/RewardPanelRequested.h"
#include "src/core/save/GameState.h"
#include "src/core/save/RewardProgressSavable.h"
#include "src/feedback/FeedbackEventManager.h"
#include "src/ui/meta/ButtonBinding.h"
#include "src/ui/panels/ButtonGroupEntrance.h"
#include "src/ui/panels/RewardSubpanel.h"

using namespace engine;
using E = ButtonGroupEntrance;

namespace {

constexpr float BasicIn = RewardPanel::ButtonsAnimationDuration;
constexpr float DeclineIn = 2 * RewardPanel::ButtonsAnimationDuration + RewardPanel::DeclineAnimationDelay;

void PlayClaimFeedback() {
    FeedbackEventManager::Play(FeedbackEventData::FeedbackEventType::RewardClaim);
}

void SetActive(const Ref<Text>& label, bool active) {
    if (Text* l = label.get()) l->gameObject()->SetActive(active);
}

} // namespace

void RewardPanel::Awake() {
    ButtonBinding::Bind<&RewardPanel::OnClaimRewardButtonClicked>(this, claimRewardButton.get());
    ButtonBinding::Bind<&RewardPanel::OnClaimRewardBasicButtonClicked>(this, claimRewardBasicButton.get());
    ButtonBinding::Bind<&RewardPanel::OnDeclineRewardButtonClicked>(this, declineRewardButton.get());
    RewardPanelRequested::AddListener<&RewardPanel::OnRewardPanelRequested>(this);
    ads.Listen<&RewardPanel::OnAdAnswer>(this);
    subscribed = true;
}

void RewardPanel::OnDestroy() {
    if (subscribed) {
        RewardPanelRequested::RemoveListener<&RewardPanel::OnRewardPanelRequested>(this);
        ads.Stop();
        subscribed = false;
    }
    animationSequence.Kill();
    Panel::OnDestroy();
}

// The summary has just gone without animation: the reward takes its place at once.
void RewardPanel::OnRewardPanelRequested(const RewardPanelRequested&) {
    Show(false);
}

void RewardPanel::Show(bool shouldAnimate) {
    Panel::Show(shouldAnimate);
    finishPending = true;
    claimStarted = false;
    GameState::Default().Get<RewardProgressSavable>()->SetValue(0);
    ChooseSubpanel();
    ShowSubtitle(false);
}

void RewardPanel::ChooseSubpanel() {
    for (const Ref<RewardSubpanel>& subpanel : subpanels)
        if (RewardSubpanel* s = subpanel.get()) s->Hide(false);
    currentSubpanel = nullptr;
    for (const Ref<RewardSubpanel>& subpanel : subpanels)
        if (RewardSubpanel* s = subpanel.get(); s && s->IsEligible()) {
            currentSubpanel = subpanel;
            s->Show(true);
            s->Initialize();
            return;
        }
    Log::Warning("RewardPanel", "no reward can be given now: a claim only closes the panel");
}

void RewardPanel::OnShow() {
    Panel::OnShow();
    HideButtons();
    StartButtonsEntrance();
    AdLureShown::Raise(std::string(AdSourceId));
}

void RewardPanel::OnHide() {
    Panel::OnHide();
    if (!wasShown() || !finishPending) return;
    finishPending = false;
    LevelSummaryFinished::Raise();
}

void RewardPanel::StartButtonsEntrance() {
    animationSequence = Sequence::Create().SetTarget(this);
    E::InsertGrow(animationSequence, 0, ButtonsAnimationDuration, claimRewardButtonGroup);
    E::InsertGrow(animationSequence, BasicIn, ButtonsAnimationDuration, claimRewardButtonBasicGroup);
    E::InsertFadeIn(animationSequence, DeclineIn, ButtonsAnimationDuration, declineRewardButtonGroup);
}

// Stopping the entrance without completing it keeps a late button from coming in while hidden.
void RewardPanel::HideButtons() {
    animationSequence.Kill();
    E::SetShown(claimRewardButtonGroup, claimRewardButtonBasicGroup, declineRewardButtonGroup, false);
}

void RewardPanel::ShowButtons() {
    animationSequence.Kill();
    E::SetShown(claimRewardButtonGroup, claimRewardButtonBasicGroup, declineRewardButtonGroup, true);
}

void RewardPanel::ShowSubtitle(bool unlocked) {
    SetActive(subtitleLockedText, !unlocked);
    SetActive(subtitleUnlockedText, unlocked);
}

void RewardPanel::OnClaimRewardButtonClicked() {
    HideButtons();
    PlayClaimFeedback();
    ads.Request(AdType::Rewarded);
}

// Before a claim every answer of this placement counts, pending or not. Once a claim has started,
// none does: the second answer of a watched ad (Skipped) would bring the buttons back, and with
// them a second grant of the same reward.
void RewardPanel::OnAdAnswer(AdExchange::Answer answer, const AdFinished& e) {
    if (answer == AdExchange::Answer::Elsewhere || claimStarted) return;
    if (e.AdResult == AdResult::Watched)
        ClaimAndClose();
    else
        ShowButtons();
}

void RewardPanel::OnClaimRewardBasicButtonClicked() {
    HideButtons();
    PlayClaimFeedback();
    ClaimAndClose();
}

// The buttons go first: an earlier answer (Skipped before Watched) may have brought them back,
// and a touch during the claim would grant the reward a second time.
void RewardPanel::ClaimAndClose() {
    HideButtons();
    claimStarted = true;
    ShowSubtitle(true);
    Ref<RewardPanel> self = this;
    auto close = [self] {
        if (RewardPanel* panel = self.get()) panel->Hide(true);
    };
    if (RewardSubpanel* subpanel = currentSubpanel.get())
        subpanel->Claim(close);
    else
        close();
}

void RewardPanel::OnDeclineRewardButtonClicked() {
    HideButtons();
    Hide(true);
}
