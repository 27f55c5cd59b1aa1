#pragma once
// The full-screen advertisement of the ad network stand-in: shown while the stand-in has an ad up,
// with its countdown and the close button (CloseAdButton). Exactly one of its two groups is
// active: interstitialAd for an interstitial, rewardedAd for a rewarded ad. The close button is
// interactable whenever the stand-in would accept a close: a rewarded ad may be closed at once
// (giving up the reward), an interstitial only once its countdown has run out. The answers come
// from the stand-in through the ads service, never from this panel, so the screen and the bus
// cannot disagree.
//
// With simulated ads on (FakeAdsSavable, a developer switch) the ads service stays silent and
// this screen answers instead: on every AdRequested it raises AdStarted and shows the request's
// group with the simulated answers of that kind (FakeAdButton) in place of the countdown and the
// close button; whichever AdFinished comes first hides it.
#include "engine/core/Object.h"
#include "src/ads/AdExchange.h"
#include "src/ui/panels/Panel.h"

class AdFinished;
class AdRequested;
namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

class FakeAdPanel : public Panel {
public:
    engine::Ref<engine::GameObject> interstitialAd;
    engine::Ref<engine::GameObject> rewardedAd;
    // Whole seconds left; empty once the countdown has run out.
    engine::Ref<engine::Text> countdownLabel;
    engine::Ref<engine::Button> closeAdButton;
    // The simulated answers of each kind (groups of FakeAdButtons), shown only with simulated ads.
    engine::Ref<engine::GameObject> simulatedInterstitialAnswers;
    engine::Ref<engine::GameObject> simulatedRewardedAnswers;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Showing a simulated ad, until its answer.
    bool isSimulating() const { return simulated.IsPending(); }

    // Bound to the close button's click.
    void OnCloseAdButtonClicked();

private:
    void Begin(bool rewarded, bool simulating);
    void OnAdRequested(const AdRequested& e);
    void OnAdAnswer(AdExchange::Answer answer, const AdFinished& e);

    int shownSeconds = -1;
    // The simulated ad answers requests of every placement; its first answer ends it.
    AdExchange simulated{nullptr};
    bool subscribed = false;
};
