#pragma once
// The full-screen advertisement of the ad network stand-in: shown while the stand-in has an ad up,
// with its countdown and the close button (CloseAdButton). Exactly one of its two groups is
// active: interstitialAd for an interstitial, rewardedAd for a rewarded ad. The close button is
// interactable whenever the stand-in would accept a close: a rewarded ad may be closed at once
// (giving up the reward), an interstitial only once its countdown has run out. The answers come
// from the stand-in through the ads service, never from this panel, so the screen and the bus
// cannot disagree.
#include "engine/core/Object.h"
#include "src/ui/panels/Panel.h"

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

    void Update() override;

    // Bound to the close button's click.
    void OnCloseAdButtonClicked();

private:
    void Begin(bool rewarded);

    int shownSeconds = -1;
};
