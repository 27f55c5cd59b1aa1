#include "src/ads/FakeAdPanel.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/services/StandInAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/ads/AdsSetup.h"
#include "src/core/events/AdFinished.h"
#include "src/core/events/AdRequested.h"
#include "src/core/events/AdStarted.h"
#include "src/core/save/FakeAdsSavable.h"
#include "src/core/save/GameSettings.h"

using engine::StandInAdNetwork;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

} // namespace

void FakeAdPanel::Awake() {
    AdRequested::AddListener<&FakeAdPanel::OnAdRequested>(this);
    simulated.Listen<&FakeAdPanel::OnAdAnswer>(this);
    subscribed = true;
}

void FakeAdPanel::OnDestroy() {
    if (subscribed) {
        AdRequested::RemoveListener<&FakeAdPanel::OnAdRequested>(this);
        simulated.Stop();
    }
    subscribed = false;
    Panel::OnDestroy();
}

void FakeAdPanel::OnAdRequested(const AdRequested& e) {
    if (!GameSettings::Default().Get<FakeAdsSavable>()->value()) return;
    // MediationAds returns early under the same switch, so AdStarted is raised here in its place.
    AdStarted::Raise();
    Begin(e.AdType == AdType::Rewarded, true);
}

void FakeAdPanel::OnAdAnswer(AdExchange::Answer answer, const AdFinished&) {
    if (answer == AdExchange::Answer::Unasked) return;
    Hide(true);
}

// Follows the stand-in's state each frame rather than events: the ad shows from inside the
// request's delivery, and the state is all the screen needs. Steady frames only compare numbers.
void FakeAdPanel::Update() {
    if (simulated.IsPending()) return;
    const StandInAdNetwork* network = AdsSetup::StandIn();
    const StandInAdNetwork::ShownAd* ad = network ? network->Shown() : nullptr;
    if (!ad) {
        if (isShown()) Hide(true);
        return;
    }
    if (!isShown()) Begin(ad->kind == StandInAdNetwork::AdKind::Rewarded, false);
    // Rounded up so that a started second still counts: 4.2 shows 5 and 0.3 shows 1, and the label
    // empties only when nothing is left.
    const int seconds = static_cast<int>(std::ceil(ad->secondsLeft));
    if (seconds != shownSeconds) {
        shownSeconds = seconds;
        if (engine::Text* label = countdownLabel.get())
            label->text = seconds > 0 ? std::to_string(seconds) : "";
    }
    if (engine::Button* button = closeAdButton.get()) button->interactable = ad->canClose;
}

void FakeAdPanel::Begin(bool rewarded, bool simulating) {
    if (simulating)
        simulated.Expect();
    else
        simulated.Forget();
    SetActive(interstitialAd, !rewarded);
    SetActive(rewardedAd, rewarded);
    SetActive(simulatedInterstitialAnswers, simulating && !rewarded);
    SetActive(simulatedRewardedAnswers, simulating && rewarded);
    if (engine::Button* button = closeAdButton.get()) button->gameObject()->SetActive(!simulating);
    if (engine::Text* label = countdownLabel.get()) label->text.clear();
    // Differs from every count of 0 or more, so the next comparison in Update writes the label
    // even if the last ad ended on the same number.
    shownSeconds = -1;
    Show(true);
}

void FakeAdPanel::OnCloseAdButtonClicked() {
    if (StandInAdNetwork* network = AdsSetup::StandIn()) network->Close();
}
