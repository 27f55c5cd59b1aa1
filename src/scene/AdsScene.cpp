/*
 * Prepares the ads for the run, creates the object that answers ad requests and, on a canvas found
 * in the scene, builds the full-screen ad panel and the toast for ad messages. Both screens share
 * one shape: a panel component on a stretched root, with what it shows in a content group. The
 * builders here lay out the parts and fill in the components' fields; showing and hiding them is
 * left to the components.
 */
#include "src/scene/AdsScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ads/AdsMessages.h"
#include "src/ads/AdsSetup.h"
#include "src/ads/FakeAdPanel.h"
#include "src/ads/MediationAds.h"
#include "src/scene/UiAnchors.h"
#include "src/scene/UiFactory.h"
#include "src/scene/UiPalette.h"
#include "src/scene/UiSprites.h"

namespace stilt {
namespace {

using namespace engine;
using F = UiFactory;

using namespace anchors;
constexpr float Margin = 40;

// The panel's object, covering the canvas, under `canvas`, and its content.
template <class T> T* MakePanel(const char* name, Transform* canvas, F::PanelContent& content) {
    // The component goes on the root and refers to the content group through its field; `content`
    // also goes back to the caller, which hangs its own parts in it.
    RectTransform* root = F::Stretch(name, canvas);
    content = F::AddContent(root->gameObject());
    T* panel = root->gameObject()->AddComponent<T>();
    panel->content = content.group;
    return panel;
}

// One of the two ad kinds' groups inside the card: its hint under the countdown.
GameObject* KindGroup(const char* name, Transform* card, const char* hintKey) {
    RectTransform* group = F::Stretch(name, card);
    F::AddLocalizedLabel(F::Place("Hint", group->transform(), Bottom, {0, 90}, {800, 260}), hintKey, 50,
                         F::Hex("#475467"), TextAnchor::MiddleCenter, true);
    return group->gameObject();
}

void BuildFakeAdPanel(Transform* canvas) {
    F::PanelContent content{};
    auto* panel = MakePanel<FakeAdPanel>("FakeAdPanel", canvas, content);
    // A full-screen ad: the backdrop reaches under the notch and takes every touch.
    RectTransform* backdrop = F::Stretch("Backdrop", content.group->transform());
    // First among its siblings, so it is drawn beneath the safe area and does not cover the close
    // button there.
    backdrop->transform()->SetSiblingIndex(0);
    F::AddImage(backdrop, nullptr, Color{0.04f, 0.06f, 0.12f, 0.96f})->raycastTarget = true;
    Transform* safe = content.safe;

    RectTransform* badge = F::Place("AdBadge", safe, TopLeft, {Margin, -Margin}, {300, 110});
    F::AddImage(badge, UiSprites::Pill(300, 110), palette::Sun);
    F::AddLocalizedLabel(F::Stretch("Label", badge->transform()), "AdBadge", 44, F::Hex("#1F2A44"));

    RectTransform* close = F::Place("CloseAdButton", safe, TopRight, {-Margin, -Margin}, {300, 130});
    panel->closeAdButton =
        F::AddButton(close, UiSprites::Pill(300, 130), Color::White(), "AdClose", 52, F::Hex("#1F2A44"));
    // The listener keeps a Ref, not a bare pointer, and asks it at the moment of the click: if the
    // panel is gone by then, the click does nothing.
    Ref<FakeAdPanel> self = panel;
    panel->closeAdButton->onClick.AddListener([self] {
        if (FakeAdPanel* p = self.get()) p->OnCloseAdButtonClicked();
    });

    RectTransform* card = F::Place("Card", safe, Centre, {0, -40}, {920, 1200});
    F::AddImage(card, UiSprites::RoundedRect(920, 1200, 70, false), Color::White());
    Transform* c = card->transform();
    F::AddLocalizedLabel(F::Place("Title", c, Top, {0, -80}, {820, 120}), "AdTitle", 72, F::Hex("#7C3AED"));
    panel->countdownLabel =
        F::AddLabel(F::Place("Countdown", c, Centre, {0, 60}, {600, 420}), "", 300, F::Hex("#1F2A44"));
    panel->interstitialAd = KindGroup("InterstitialAd", c, "AdInterstitialHint");
    panel->rewardedAd = KindGroup("RewardedAd", c, "AdRewardedHint");
}

void BuildAdsMessages(Transform* canvas) {
    F::PanelContent content{};
    auto* panel = MakePanel<AdsMessages>("AdsMessages", canvas, content);
    RectTransform* toast = F::Place("Toast", content.safe, Bottom, {0, 320}, {960, 220});
    F::AddImage(toast, UiSprites::RoundedRect(960, 220, 60, false), Color{0.12f, 0.16f, 0.27f, 0.92f});
    // Both messages take the same 880 by 180 rectangle in the middle of the toast, so showing them
    // together would print one over the other.
    auto message = [&](const char* name, const char* key) {
        RectTransform* rect = F::Place(name, toast->transform(), Centre, {0, 0}, {880, 180});
        return F::AddLocalizedLabel(rect, key, 46, Color::White(), TextAnchor::MiddleCenter, true);
    };
    panel->notReadyMessage = message("NotReadyMessage", "AdsNotReady");
    panel->noConnectionMessage = message("NoConnectionMessage", "AdsNoConnection");
}

} // namespace

void BuildAds() {
    // Runs before MediationAds is added, so that the network and keys are ready by the time that
    // component needs them.
    AdsSetup::Prepare();
    GameObject::Create("MediationAds")->AddComponent<MediationAds>();
    Canvas* canvas = Runtime::FindObjectOfType<Canvas>();
    if (!canvas) {
        Log::Warning("AdsScene", "no canvas to put the ad screens on: ads play without them");
        return;
    }
    // Added after what the canvas already holds, so both screens lie over it; the toast, built
    // last, lies over the ad panel too.
    BuildFakeAdPanel(canvas->transform());
    BuildAdsMessages(canvas->transform());
}

} // namespace stilt
