/*
 * Assembles the menu and run screens in code and hangs them on a newly made canvas. Each builder
 * makes a stretched root with a content group through MakePanel, fills the safe area with widgets
 * and stores in the panel component the references it needs. The builders are wrapped as prefabs,
 * which BuildScreens instantiates under the canvas in drawing order. Layout values are in the
 * units of the 1080 x 1920 reference, and the sprite sizes repeat the rectangle sizes, so the two
 * have to change together.
 */
#include "src/scene/PanelTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/core/assets/DesignSetup.h"
#include "src/scene/UiAnchors.h"
#include "src/scene/UiFactory.h"
#include "src/scene/UiPalette.h"
#include "src/scene/UiSprites.h"
#include "src/ui/meta/PolicyButton.h"
#include "src/ui/meta/PolicyPanel.h"
#include "src/ui/meta/SettingsButton.h"
#include "src/ui/meta/TermsButton.h"
#include "src/ui/panels/BackToHomeButton.h"
#include "src/ui/panels/CurrencyCounter.h"
#include "src/ui/panels/CurrencyPanel.h"
#include "src/ui/panels/HomePanel.h"
#include "src/ui/panels/LevelIndexDisplay.h"
#include "src/ui/panels/LevelPanel.h"
#include "src/ui/panels/LevelProgressBar.h"
#include "src/ui/panels/LevelTransitionPanel.h"
#include "src/ui/panels/ScoreCounter.h"
#include "src/ui/panels/ScreenRatioScaler.h"

namespace stilt {
namespace {

using namespace engine;
using F = UiFactory;

using namespace palette;

using namespace anchors;
constexpr float Margin = 40;

// The panel's object, covering the canvas, and its content.
template <class T> T* MakePanel(const char* name, F::PanelContent& content) {
    // The root starts without a parent; BuildScreens passes the canvas to Instantiate.
    RectTransform* root = F::Stretch(name, nullptr);
    content = F::AddContent(root->gameObject());
    // The content group is assigned after AddComponent has returned, so T cannot count on it while
    // it is being added.
    T* panel = root->gameObject()->AddComponent<T>();
    panel->content = content.group;
    return panel;
}

// A round icon button with its caption below.
Button* RoundButton(const char* name, Transform* parent, Vector2 position, float size, Texture* icon,
                    const char* captionKey) {
    Button* button =
        F::AddButton(F::Place(name, parent, Bottom, position, {size, size}), icon, Color::White());
    // The caption hangs on the same parent as the button, not on the button itself. For a button
    // at y 230 it sits at 160 and is 60 high, which ends 10 below the button's edge.
    F::AddLocalizedLabel(
        F::Place(std::string(name) + "Caption", parent, Bottom, {position.x, position.y - 70}, {360, 60}),
        captionKey, 40, Ink);
    return button;
}

// A text that is itself the button: a link.
Button* LinkButton(const char* name, Transform* parent, Vector2 position, Vector2 size, const char* key) {
    RectTransform* rect = F::Place(name, parent, Bottom, position, size);
    // No image lies behind the text, so the text must be the raycast target or the link would get
    // no touches.
    F::AddLocalizedLabel(rect, key, 42, Link)->raycastTarget = true;
    return rect->gameObject()->AddComponent<Button>();
}

void BuildProgressBar(Transform* parent) {
    constexpr Vector2 Size{560, 44};
    RectTransform* bar = F::Place("LevelProgressBar", parent, Top, {0, -150}, Size);
    F::AddImage(bar, UiSprites::Pill(560, 44), Glass);
    RectTransform* fillRect = F::Stretch("Fill", bar->transform());
    Image* fill = F::AddImage(fillRect, UiSprites::Pill(560, 44), Go);
    // The pill keeps its full size and is revealed from one side by fillAmount, so its round end
    // is not squeezed at low progress. It starts empty.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    // The bar shows progress and must not be dragged by the player.
    slider->interactable = false;
    Ref<Image> fillRef = fill;
    Ref<Slider> sliderRef = slider;
    // The slider has no fill rectangle of its own here, so this listener carries its value to the
    // image. It ignores the raw value passed in and reads the normalized one, because fillAmount
    // runs from 0 to 1: a slider halfway through its range gives 0.5, or 280 of the 560 units.
    // Both objects are held through Ref and checked, so a call that finds either one gone does
    // nothing.
    slider->onValueChanged.AddListener([fillRef, sliderRef](float) {
        if (Image* image = fillRef.get())
            if (Slider* s = sliderRef.get()) image->fillAmount = s->normalizedValue();
    });
    bar->gameObject()->AddComponent<LevelProgressBar>();
}

LevelPanel* BuildLevelPanel() {
    F::PanelContent content{};
    auto* panel = MakePanel<LevelPanel>("LevelPanel", content);
    Transform* safe = content.safe;

    RectTransform* back = F::Place("BackToHomeButton", safe, TopLeft, {Margin, -Margin}, {150, 150});
    F::AddImage(back, UiSprites::BackButton(), Color::White())->raycastTarget = true;
    back->gameObject()->AddComponent<BackToHomeButton>();

    // The three rows stack below the top edge: the level number from 40 to 130, the bar from 150
    // to 194, the score from 220 to 370. Making one taller means moving those below it.
    RectTransform* level = F::Place("LevelNumber", safe, Top, {0, -Margin}, {520, 90});
    F::AddLabel(level, "", 60, Ink);
    level->gameObject()->AddComponent<LevelIndexDisplay>();

    BuildProgressBar(safe);

    RectTransform* score = F::Place("ScoreCounter", safe, Top, {0, -220}, {520, 150});
    // "{0}" is a format pattern for the number, so the label needs the component added next to
    // show a real score.
    F::AddLabel(score, "{0}", 120, Ink);
    score->gameObject()->AddComponent<ScoreCounter>();
    return panel;
}

HomePanel* BuildHomePanel() {
    F::PanelContent content{};
    auto* panel = MakePanel<HomePanel>("HomePanel", content);
    Transform* safe = content.safe;

    F::AddLabel(F::Place("Title", safe, Top, {0, -190}, {1000, 380}), "STILT\nRUNNER", 150, Berry);

    RectTransform* play = F::Place("PlayButton", safe, Bottom, {0, 460}, {720, 240});
    Button* playButton = F::AddButton(play, UiSprites::RoundedRect(720, 240, 90, true), Go, "HomePlay", 110);
    Ref<HomePanel> home = panel;
    // The click goes through a checked Ref instead of the raw panel pointer, so the button does
    // not call into a panel that is gone.
    playButton->onClick.AddListener([home] {
        if (HomePanel* p = home.get()) p->OnPlayButtonClicked();
    });
    panel->playButton = playButton;

    // The collection button is handed to the panel, whereas the settings button below gets a
    // component of its own and is not stored.
    panel->collectionButton = RoundButton("CollectionButton", safe, {-200, 230}, 190,
                                          UiSprites::CollectionButton(), "HomeCollection");
    RoundButton("SettingsButton", safe, {200, 230}, 190, UiSprites::SettingsButton(), "HomeSettings")
        ->gameObject()
        ->AddComponent<SettingsButton>();
    return panel;
}

CurrencyPanel* BuildCurrencyPanel() {
    F::PanelContent content{};
    auto* panel = MakePanel<CurrencyPanel>("CurrencyPanel", content);
    RectTransform* bar = F::Place("CurrencyBar", content.safe, TopRight, {-Margin, -Margin}, {340, 120});
    F::AddImage(bar, UiSprites::Pill(340, 120), Glass);
    // Inside the 340 wide bar the coin covers 14 to 106 and the number 126 to 316. The number is
    // left-aligned, so it grows away from the coin.
    F::AddImage(F::Place("Coin", bar->transform(), {0, 0.5f}, {14, 0}, {92, 92}), UiSprites::Coin(),
                Color::White());
    RectTransform* amount = F::Place("CurrencyCounter", bar->transform(), {0, 0.5f}, {126, 0}, {190, 100});
    F::AddLabel(amount, "{0}", 64, Color::White(), TextAnchor::MiddleLeft);
    amount->gameObject()->AddComponent<CurrencyCounter>();
    return panel;
}

PolicyPanel* BuildPolicyPanel() {
    F::PanelContent content{};
    auto* panel = MakePanel<PolicyPanel>("PolicyPanel", content);
    // The backdrop reaches under the notch; it takes the touches meant for what is behind.
    RectTransform* backdrop = F::Stretch("Backdrop", content.group->transform());
    // Added after the safe area, the backdrop has to move to index 0 or it would cover the card
    // and block its buttons.
    backdrop->transform()->SetSiblingIndex(0);
    F::AddImage(backdrop, nullptr, Night)->raycastTarget = true;

    RectTransform* card = F::Place("Card", content.safe, Centre, {0, 0}, {920, 1200});
    F::AddImage(card, UiSprites::RoundedRect(920, 1200, 70, false), Color::White());
    Transform* c = card->transform();
    F::AddLocalizedLabel(F::Place("Title", c, Top, {0, -70}, {820, 120}), "PolicyTitle", 68, Ink);
    // The text ends 700 below the card's top and the accept button begins at 730 (1200 - 250 -
    // 220), so a longer message has 30 units to spare before the two meet.
    F::AddLocalizedLabel(F::Place("Body", c, Top, {0, -220}, {800, 480}), "PolicyMessage", 48, Body,
                         TextAnchor::UpperCenter, true);

    RectTransform* accept = F::Place("AcceptButton", c, Bottom, {0, 250}, {720, 220});
    panel->acceptButton =
        F::AddButton(accept, UiSprites::RoundedRect(720, 220, 85, true), Go, "PolicyAccept", 90);

    DesignSetup* design = DesignSetup::Instance();
    // The two links share a row: 390 wide and centred at -205 and 205, they cover -400 to -10 and
    // 10 to 400, which leaves 20 between them.
    auto* policy = LinkButton("PolicyButton", c, {-205, 90}, {390, 100}, "PolicyPrivacy")
                       ->gameObject()
                       ->AddComponent<PolicyButton>();
    auto* terms = LinkButton("TermsButton", c, {205, 90}, {390, 100}, "PolicyTerms")
                      ->gameObject()
                      ->AddComponent<TermsButton>();
    // Without a DesignSetup the panel is still built, and both links keep the default addresses of
    // their components.
    if (design) {
        policy->policyUrl = design->policyLink;
        terms->termsUrl = design->termsLink;
    }
    return panel;
}

LevelTransitionPanel* BuildLevelTransitionPanel() {
    F::PanelContent content{};
    auto* panel = MakePanel<LevelTransitionPanel>("LevelTransitionPanel", content);
    RectTransform* curtain = F::Stretch("Curtain", content.group->transform());
    // The curtain hangs on the content group instead of the safe area so that it reaches the
    // screen's edges. As a raycast target it also keeps touches from the screens below.
    F::AddImage(curtain, nullptr, Berry)->raycastTarget = true;
    return panel;
}

} // namespace

Prefab<LevelPanel> LevelPanelTemplate() {
    // The builder is passed as a function, not called here. The name repeats the one the builder
    // gives its root object; keep the two equal.
    return {"LevelPanel", BuildLevelPanel};
}
Prefab<HomePanel> HomePanelTemplate() {
    return {"HomePanel", BuildHomePanel};
}
Prefab<CurrencyPanel> CurrencyPanelTemplate() {
    return {"CurrencyPanel", BuildCurrencyPanel};
}
Prefab<PolicyPanel> PolicyPanelTemplate() {
    return {"PolicyPanel", BuildPolicyPanel};
}
Prefab<LevelTransitionPanel> LevelTransitionPanelTemplate() {
    return {"LevelTransitionPanel", BuildLevelTransitionPanel};
}

Canvas* BuildScreens() {
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<Canvas>();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    // The height decides the scale; the AspectRatioScaler keeps narrow phones' width inside.
    scaler->matchWidthOrHeight = 1;
    canvasObject->AddComponent<AspectRatioScaler>();
    Transform* root = canvasObject->transform();
    // The order is the drawing order, and other code leans on it: the revive and reward panels
    // later take the currency panel's place among the siblings, which puts them above the home
    // panel and below the balance and the curtain.
    Instantiate(LevelPanelTemplate(), root);
    Instantiate(HomePanelTemplate(), root);
    Instantiate(CurrencyPanelTemplate(), root);
    Instantiate(PolicyPanelTemplate(), root);
    Instantiate(LevelTransitionPanelTemplate(), root);
    return canvas;
}

} // namespace stilt
