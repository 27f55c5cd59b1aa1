#include "src/ads/FakeAdPanel.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/services/StandInAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/ads/AdsSetup.h"

using engine::StandInAdNetwork;

// Follows the stand-in's state each frame rather than events: the ad shows from inside the
// request's delivery, and the state is all the screen needs. Steady frames only compare numbers.
void FakeAdPanel::Update() {
    const StandInAdNetwork* network = AdsSetup::StandIn();
    const StandInAdNetwork::ShownAd* ad = network ? network->Shown() : nullptr;
    if (!ad) {
        if (isShown()) Hide(true);
        return;
    }
    if (!isShown()) Begin(ad->kind == StandInAdNetwork::AdKind::Rewarded);
    const int seconds = static_cast<int>(std::ceil(ad->secondsLeft));
    if (seconds != shownSeconds) {
        shownSeconds = seconds;
        if (engine::Text* label = countdownLabel.get())
            label->text = seconds > 0 ? std::to_string(seconds) : "";
    }
    if (engine::Button* button = closeAdButton.get()) button->interactable = ad->canClose;
}

void FakeAdPanel::Begin(bool rewarded) {
    if (engine::GameObject* group = interstitialAd.get()) group->SetActive(!rewarded);
    if (engine::GameObject* group = rewardedAd.get()) group->SetActive(rewarded);
    shownSeconds = -1;
    Show(true);
}

void FakeAdPanel::OnCloseAdButtonClicked() {
    if (StandInAdNetwork* network = AdsSetup::StandIn()) network->Close();
}
