/*
 * Adds the rating card, the developer card, the home screen's extra buttons and the simulated ad
 * answers to screens that already stand. Each part finds its host by type; where the host is
 * absent, it logs a warning and is left out while the others go on. The two cards share one panel
 * frame and are slipped in below the level curtain. The design setup supplies addresses and may be
 * null, in which case the components keep their own values. The scene index decides where the
 * developer card's scene button leads.
 */
#include "src/scene/MetaScreensScene.h"

#include <string>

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
#include "engine/ui/Toggle.h"
#include "src/ads/FakeAdButton.h"
#include "src/ads/FakeAdPanel.h"
#include "src/ads/FakeAdsToggle.h"
#include "src/core/assets/DesignSetup.h"
#include "src/game/SceneIndex.h"
#include "src/scene/UiAnchors.h"
#include "src/scene/UiFactory.h"
#include "src/scene/UiPalette.h"
#include "src/scene/UiSprites.h"
#include "src/ui/meta/AppVersionDisplay.h"
#include "src/ui/meta/ClearPrefsButton.h"
#include "src/ui/meta/DeveloperButton.h"
#include "src/ui/meta/DeveloperModeToggle.h"
#include "src/ui/meta/DeveloperModeVisibility.h"
#include "src/ui/meta/DeveloperPanel.h"
#include "src/ui/meta/FPSCounter.h"
#include "src/ui/meta/LoadSceneButton.h"
#include "src/ui/meta/RatePanel.h"
#include "src/ui/meta/SocialMediaButtons.h"
#include "src/ui/panels/HomePanel.h"
#include "src/ui/panels/LevelTransitionPanel.h"
#include "src/ui/panels/SwitchKnob.h"

namespace stilt {
namespace {

using namespace engine;
using F = UiFactory;
using namespace palette;

using namespace anchors;
constexpr float Margin = 40;

// Fully transparent, for images that are there only to catch touches.
const Color Clear{0, 0, 0, 0};

// A panel covering the canvas, with a night backdrop that takes the touches meant for what is
// behind, and a white card of `size` in the middle of its safe area.
template <class T> T* MakeCardPanel(const char* name, Transform* canvas, Vector2 size, Transform*& card) {
    // T needs a `content` member that accepts the canvas group. The card comes back through the
    // reference parameter, so whatever the caller had stored there is overwritten.
    RectTransform* root = F::Stretch(name, canvas);
    F::PanelContent content = F::AddContent(root->gameObject());
    T* panel = root->gameObject()->AddComponent<T>();
    panel->content = content.group;
    // Parented to the content group and not to the safe area, so it also covers the margins
    // outside it. Index 0 puts it behind the safe area, which AddContent has already created;
    // otherwise it would draw over the card.
    RectTransform* backdrop = F::Stretch("Backdrop", content.group->transform());
    backdrop->transform()->SetSiblingIndex(0);
    F::AddImage(backdrop, nullptr, Night)->raycastTarget = true;
    RectTransform* rect = F::Place("Card", content.safe, Centre, {0, 0}, size);
    F::AddImage(rect, UiSprites::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), 70, false),
                Color::White());
    card = rect->transform();
    return panel;
}

// A raised button of the card with a localized caption.
Button* CardButton(const char* name, Transform* card, Vector2 anchor, Vector2 position, Vector2 size,
                   Color color, const char* key, int fontSize, Color labelColor = Color::White()) {
    // The sprite is generated at the button's size with a corner radius of 40 percent of the
    // height, cut to a whole number: a height of 200 gives 80, and 170 gives 68.
    RectTransform* rect = F::Place(name, card, anchor, position, size);
    return F::AddButton(rect,
                        UiSprites::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y),
                                               static_cast<int>(size.y * 0.4f), true),
                        color, key, fontSize, labelColor);
}

// The round close button in a card's corner.
Button* CloseButton(const char* name, Transform* card) {
    // A radius of 56 is half the side of 112, which makes the square a circle. The sign is a plain
    // label because it needs no translation.
    RectTransform* rect = F::Place(name, card, TopRight, {-36, -36}, {112, 112});
    Button* button = F::AddButton(rect, UiSprites::RoundedRect(112, 112, 56, false), Mist);
    F::AddLabel(F::Stretch("Label", rect->transform()), "\u00D7", 76, Body);
    return button;
}

// A text that is itself the button.
Button* TextButton(const char* name, Transform* parent, Vector2 position, Vector2 size, const char* key) {
    RectTransform* rect = F::Place(name, parent, Bottom, position, size);
    // There is no image behind the words, so the text itself has to be a raycast target or the
    // button would get no touches.
    F::AddLocalizedLabel(rect, key, 46, Body)->raycastTarget = true;
    return rect->gameObject()->AddComponent<Button>();
}

Transform* FindContentChild(Panel* panel, const char* path) {
    // A null panel, an empty content reference and an unknown path all give null, so callers need
    // only one check.
    CanvasGroup* group = panel ? panel->content.get() : nullptr;
    return group ? group->transform()->Find(path) : nullptr;
}

// Puts `panel` just under the level curtain, so the curtain and the ad screens cover it.
void UnderCurtain(Transform* panel, Transform* canvas) {
    // Sibling indices compare only under the same parent, hence the check. Taking the curtain's
    // index pushes the curtain up by one: with the curtain at 4, the rating panel lands at 4 and
    // the curtain at 5; the developer panel then takes 5, above the rating panel. Without a
    // curtain on this canvas the panel stays where it was created.
    auto* curtain = Runtime::FindObjectOfType<LevelTransitionPanel>(true);
    if (curtain && curtain->transform()->parent() == canvas)
        panel->SetSiblingIndex(curtain->transform()->GetSiblingIndex());
}

void BuildStar(int number, Transform* row, RatePanel* panel) {
    const std::string name = "Star" + std::to_string(number);
    // Star 3 is the middle one: numbers 1 to 5 give x from -330 to 330 in steps of 165, which
    // leaves 15 units between stars 150 wide.
    RectTransform* rect = F::Place(name, row, Centre, {(number - 3) * 165.0f, 0}, {150, 150});
    F::AddImage(rect, nullptr, Clear)->raycastTarget = true;
    // The button and its fill are appended in the same call, so index number - 1 means the same
    // star in both lists. The fill lies over the grey star and starts disabled, so a new panel
    // shows no rating.
    panel->stars.emplace_back(rect->gameObject()->AddComponent<Button>());
    F::AddLabel(F::Stretch("Empty", rect->transform()), "\u2605", 150, Mist);
    Text* fill = F::AddLabel(F::Stretch("Fill", rect->transform()), "\u2605", 150, Sun);
    fill->SetEnabled(false);
    panel->starFills.emplace_back(fill);
}

void BuildRatePanel(Transform* canvas, DesignSetup* design) {
    Transform* card = nullptr;
    auto* panel = MakeCardPanel<RatePanel>("RatePanel", canvas, {920, 1020}, card);
    F::AddLocalizedLabel(F::Place("Title", card, Top, {0, -80}, {820, 120}), "RateTitle", 68, Ink);
    F::AddLocalizedLabel(F::Place("Message", card, Top, {0, -210}, {800, 150}), "RateMessage", 46, Body,
                         TextAnchor::MiddleCenter, true);
    Transform* row = F::Place("Stars", card, Top, {0, -400}, {820, 170})->transform();
    // The stars must be built in ascending order, since their place in the panel's lists comes
    // from the order of these calls.
    for (int number = 1; number <= 5; ++number)
        BuildStar(number, row, panel);
    panel->rateSubmitButton =
        CardButton("RateSubmitButton", card, Bottom, {0, 170}, {720, 200}, Go, "RateSubmit", 84);
    panel->rateDeclineButton = TextButton("RateDeclineButton", card, {0, 50}, {560, 100}, "RateDecline");
    if (design) panel->SupportEmail = design->supportEmail;
    UnderCurtain(panel->transform(), canvas);
}

// A row of the developer card: a caption on the left, its value or control on the right.
Transform* DeveloperRow(const char* name, Transform* card, float top, const char* captionKey) {
    // `top` is a negative offset from the card's top edge. The rows are 120 high and the callers
    // step by 140, leaving 20 between them. The returned row is the parent for the value or
    // control on the right.
    RectTransform* row = F::Place(name, card, Top, {0, top}, {820, 120});
    F::AddLocalizedLabel(F::Place("Caption", row->transform(), Left, {0, 0}, {480, 110}), captionKey, 50, Ink,
                         TextAnchor::MiddleLeft);
    return row->transform();
}

// An on/off switch: a grey track, covered while on by a green one (the toggle's graphic), and a
// knob that moves to the end of its state.
Toggle* Switch(const char* name, Transform* parent) {
    RectTransform* rect = F::Place(name, parent, Right, {0, 0}, {200, 104});
    F::AddImage(rect, UiSprites::Pill(200, 104), Mist)->raycastTarget = true;
    Image* onTrack = F::AddImage(F::Stretch("On", rect->transform()), UiSprites::Pill(200, 104), Go);
    // Created after the green track so that it draws over it. At 84 units in a track 104 high it
    // keeps a rim of 10 above and below.
    RectTransform* knob = F::Place("Knob", rect->transform(), Centre, {0, 0}, {84, 84});
    F::AddImage(knob, UiSprites::Pill(84, 84), Color::White());
    auto* toggle = rect->gameObject()->AddComponent<Toggle>();
    toggle->graphic = onTrack;
    knob->gameObject()->AddComponent<SwitchKnob>()->toggle = toggle;
    return toggle;
}

void BuildDeveloperPanel(Transform* canvas, int sceneIndex) {
    Transform* card = nullptr;
    auto* panel = MakeCardPanel<DeveloperPanel>("DeveloperPanel", canvas, {920, 1340}, card);
    F::AddLocalizedLabel(F::Place("Title", card, Top, {0, -70}, {640, 120}), "DeveloperTitle", 68, Ink);
    panel->closeDeveloperButton = CloseButton("CloseDeveloperButton", card);

    Transform* version = DeveloperRow("Version", card, -230, "DeveloperVersion");
    // The label starts empty, and the version component sits on the label's own object.
    F::AddLabel(F::Place("Value", version, Right, {0, 0}, {340, 110}), "", 50, Body, TextAnchor::MiddleRight)
        ->gameObject()
        ->AddComponent<AppVersionDisplay>();
    Transform* rate = DeveloperRow("FrameRate", card, -370, "DeveloperFrameRate");
    // The starting text is a pattern with a {0} place for the number, and the counter component
    // sits on the same object as the label.
    F::AddLabel(F::Place("Value", rate, Right, {0, 0}, {340, 110}), "{0} FPS", 50, Body,
                TextAnchor::MiddleRight)
        ->gameObject()
        ->AddComponent<FPSCounter>();
    Switch("FakeAdsToggle", DeveloperRow("FakeAds", card, -510, "DeveloperFakeAds"))
        ->gameObject()
        ->AddComponent<FakeAdsToggle>();

    // Any index other than the game's counts as outside the game, so the button then leads back to
    // the game scene. Its name, caption and target all hang on this one flag and must stay in
    // agreement.
    const bool inGame = sceneIndex == SceneIndex::Game;
    Button* sceneButton =
        CardButton(inGame ? "ExampleSceneButton" : "GameSceneButton", card, Top, {0, -700}, {720, 170}, Link,
                   inGame ? "DeveloperExampleScene" : "DeveloperGameScene", 50);
    sceneButton->gameObject()->AddComponent<LoadSceneButton>()->sceneIndex =
        inGame ? SceneIndex::Example : SceneIndex::Game;
    Button* clear =
        CardButton("ClearPrefsButton", card, Top, {0, -920}, {720, 170}, Coral, "DeveloperClearData", 50);
    // Gets the index of the current scene, whereas the scene button above carries the index of the
    // other one.
    clear->gameObject()->AddComponent<ClearPrefsButton>()->sceneIndex = sceneIndex;
    F::AddLocalizedLabel(F::Place("ClearHint", card, Top, {0, -1110}, {800, 150}), "DeveloperClearHint", 40,
                         Body, TextAnchor::UpperCenter, true);
    UnderCurtain(panel->transform(), canvas);
}

// A round brand-coloured button with the network's letter.
Button* SocialButton(const char* name, Transform* parent, float top, Color color, const char* letter) {
    RectTransform* rect = F::Place(name, parent, Top, {0, top}, {130, 130});
    Button* button = F::AddButton(rect, UiSprites::RoundedRect(130, 130, 65, false), color);
    F::AddLabel(F::Stretch("Letter", rect->transform()), letter, 80, Color::White());
    return button;
}

void BuildHomeAdditions(DesignSetup* design) {
    auto* home = Runtime::FindObjectOfType<HomePanel>(true);
    // HomePanel is passed on even when the search found none, as the helper accepts null.
    Transform* safe = FindContentChild(home, "SafeArea");
    if (!safe) {
        Log::Warning("MetaScreensScene",
                     "no home screen to put the social links and the developer switch on");
        return;
    }
    // Invisible, over the title's letters: the element the seven taps go to.
    RectTransform* tapArea = F::Place("DeveloperModeToggle", safe, Top, {0, -190}, {760, 380});
    F::AddImage(tapArea, nullptr, Clear)->raycastTarget = true;
    tapArea->gameObject()->AddComponent<DeveloperModeToggle>();

    // A column along the left edge, beside the character and clear of the sky and the track.
    RectTransform* column = F::Place("SocialMediaButtons", safe, Left, {Margin, 60}, {130, 430});
    auto* social = column->gameObject()->AddComponent<SocialMediaButtons>();
    // The column's height of 430 is exactly three buttons of 130 with two gaps of 20, which is why
    // the tops are 0, -150 and -300. A further button needs a taller column.
    Transform* c = column->transform();
    social->facebook.button = SocialButton("FacebookButton", c, 0, F::Hex("#1877F2"), "f");
    social->instagram.button = SocialButton("InstagramButton", c, -150, F::Hex("#E1306C"), "\u25CE");
    social->twitter.button = SocialButton("TwitterButton", c, -300, F::Hex("#1DA1F2"), "t");
    // The buttons are made either way; only their app and web addresses depend on the design
    // setup.
    if (design) {
        social->facebook.appAddress = design->facebookAppLink;
        social->facebook.webAddress = design->facebookWebLink;
        social->instagram.appAddress = design->instagramAppLink;
        social->instagram.webAddress = design->instagramWebLink;
        social->twitter.appAddress = design->twitterAppLink;
        social->twitter.webAddress = design->twitterWebLink;
    }

    RectTransform* dev = F::Place("DeveloperButton", safe, BottomLeft, {Margin, Margin}, {220, 100});
    F::AddButton(dev, UiSprites::Pill(220, 100), Ink, "DeveloperButton", 48);
    // The action and the visibility rule are separate components on the same object as the button.
    dev->gameObject()->AddComponent<DeveloperButton>();
    dev->gameObject()->AddComponent<DeveloperModeVisibility>();
}

// One simulated answer of the ad screen.
void FakeAnswer(const char* name, Transform* group, float y, AdType type, AdResult result, Color color,
                const char* key, Color labelColor = Color::White()) {
    // The answer component sits on the button's own object and holds the type and result that this
    // button stands for.
    Button* button = CardButton(name, group, Centre, {0, y}, {700, 120}, color, key, 46, labelColor);
    auto* answer = button->gameObject()->AddComponent<FakeAdButton>();
    answer->adType = type;
    answer->adResult = result;
}

void BuildFakeAnswers() {
    auto* screen = Runtime::FindObjectOfType<FakeAdPanel>(true);
    // The countdown label serves as the way to the card: its parent is where the answer groups go.
    // A null screen and a null label end in the same warning.
    Text* countdown = screen ? screen->countdownLabel.get() : nullptr;
    if (!countdown) {
        Log::Warning("MetaScreensScene", "no ad screen to put the simulated answers on");
        return;
    }
    Transform* card = countdown->transform()->parent();
    // Left active: the answers must hear every request from the scene's start to know its
    // placement. The screen shows one group at a time.
    RectTransform* interstitial = F::Stretch("SimulatedInterstitialAnswers", card);
    // Answers are 120 high in steps of 140, so 20 units lie between them. Three answers from 200
    // to -80 and four from 270 to -150 both centre on y 60, which keeps the two groups at the same
    // height on the card.
    FakeAnswer("FakeInterstitialWatchedButton", interstitial->transform(), 200, AdType::Interstitial,
               AdResult::Watched, Go, "FakeAdWatched");
    FakeAnswer("FakeInterstitialNotReadyButton", interstitial->transform(), 60, AdType::Interstitial,
               AdResult::NotReady, Mist, "FakeAdNotReady", Ink);
    FakeAnswer("FakeInterstitialNoConnectionButton", interstitial->transform(), -80, AdType::Interstitial,
               AdResult::NoConnection, Mist, "FakeAdNoConnection", Ink);

    RectTransform* rewarded = F::Stretch("SimulatedRewardedAnswers", card);
    FakeAnswer("FakeRewardedWatchedButton", rewarded->transform(), 270, AdType::Rewarded, AdResult::Watched,
               Go, "FakeAdWatched");
    FakeAnswer("FakeRewardedSkippedButton", rewarded->transform(), 130, AdType::Rewarded, AdResult::Skipped,
               Berry, "FakeAdSkipped");
    FakeAnswer("FakeRewardedNotReadyButton", rewarded->transform(), -10, AdType::Rewarded, AdResult::NotReady,
               Mist, "FakeAdNotReady", Ink);
    FakeAnswer("FakeRewardedNoConnectionButton", rewarded->transform(), -150, AdType::Rewarded,
               AdResult::NoConnection, Mist, "FakeAdNoConnection", Ink);
    // The screen needs both group objects to switch between them, so they are handed over once
    // their buttons are complete.
    screen->simulatedInterstitialAnswers = interstitial->gameObject();
    screen->simulatedRewardedAnswers = rewarded->gameObject();
}

} // namespace

// Call this after the screens and the ad screen are built. Without a canvas nothing at all is
// added, not even the home screen's buttons. The rating panel goes before the developer panel, and
// that order decides which of them lies on top.
void BuildMetaScreens(int sceneIndex) {
    Canvas* canvas = Runtime::FindObjectOfType<Canvas>();
    if (!canvas) {
        Log::Warning("MetaScreensScene", "no canvas to put the rating and developer screens on");
        return;
    }
    DesignSetup* design = DesignSetup::Instance();
    BuildHomeAdditions(design);
    BuildRatePanel(canvas->transform(), design);
    BuildDeveloperPanel(canvas->transform(), sceneIndex);
    BuildFakeAnswers();
}

} // namespace stilt
