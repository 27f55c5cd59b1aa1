/*
 * Builds the offer to continue a lost run and slips it into the existing canvas. BuildRevive looks
 * up the canvas and the price, lets BuildRevivePanel assemble the card, then moves the result
 * under the currency panel. The canvas is required, while a missing price is passed on as null and
 * the panel is built all the same. The screens must therefore exist before BuildRevive is called.
 */
#include "src/scene/ReviveScene.h"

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
#include "src/core/assets/AssetDatabase.h"
#include "src/scene/OfferScreen.h"
#include "src/scene/UiAnchors.h"
#include "src/scene/UiFactory.h"
#include "src/scene/UiPalette.h"
#include "src/scene/UiSprites.h"
#include "src/ui/panels/CurrencyPanel.h"
#include "src/ui/panels/ReviveButtonCurrency.h"
#include "src/ui/panels/RevivePanel.h"

namespace stilt {
namespace {

using namespace engine;
using F = UiFactory;

constexpr const char* PriceAsset = "ReviveCost";
using namespace anchors;
constexpr Vector2 CardSize{920, 1190};
constexpr Vector2 ReviveButtonSize{720, 210};
// The face of a raised button sits above its darker lip.
constexpr float FaceLift = 10;

using namespace palette;
const Color Mist = F::Hex("#E4E7EC");
const Color Shade = Color{0, 0, 0, 0.2f};

// A raised button of the card without a label of its own: its parts are placed on its face.
Button* RaisedButton(const char* name, Transform* parent, float top, Color color) {
    // The sprite is made for 720 x 210, the value of ReviveButtonSize; change the two together or
    // the rounded corners will be stretched.
    RectTransform* rect = F::Place(name, parent, Top, {0, top}, ReviveButtonSize);
    return F::AddButton(rect, UiSprites::RoundedRect(720, 210, 85, true), color);
}

Button* BuildAdButton(Transform* card) {
    Button* button = RaisedButton("ReviveButton", card, -470, Go);
    Transform* face = button->transform();
    // On the 720 wide face the tag covers 40 to 230 and the caption 250 to 680. FaceLift raises
    // both by 10 so that they look centred on the face and not on face and lip together.
    RectTransform* badge = F::Place("AdBadge", face, Left, {40, FaceLift}, {190, 86});
    F::AddImage(badge, UiSprites::Pill(190, 86), Sun);
    RectTransform* badgeLabel = F::Stretch("Label", badge->transform());
    // Clear of the pill's round ends.
    badgeLabel->SetOffsetMin({18, 0});
    badgeLabel->SetOffsetMax({-18, 0});
    F::AddLocalizedLabel(badgeLabel, "AdBadge", 44, Ink);
    F::AddLocalizedLabel(F::Place("Caption", face, Right, {-40, FaceLift}, {430, 150}), "ReviveAction", 84,
                         Color::White());
    return button;
}

Button* BuildCurrencyButton(Transform* card, IntVariable* price) {
    Button* button = RaisedButton("ReviveButtonCurrency", card, -720, Berry);
    Transform* face = button->transform();
    // Dims the whole button while the balance is short.
    button->gameObject()->AddComponent<CanvasGroup>();
    // The caption ends at 420 and the price pill, set in 36 from the right, begins at 434. A wider
    // caption would run into the price.
    F::AddLocalizedLabel(F::Place("Caption", face, Left, {40, FaceLift}, {380, 150}), "ReviveAction", 84,
                         Color::White());
    RectTransform* pill = F::Place("Price", face, Right, {-36, FaceLift}, {250, 120});
    F::AddImage(pill, UiSprites::Pill(250, 120), Shade);
    F::AddImage(F::Place("Coin", pill->transform(), Left, {14, 0}, {92, 92}), UiSprites::Coin(),
                Color::White());
    // The coin ends at 106 and the amount covers 116 to 236 of the pill's 250, so a price with
    // many digits soon runs out of room.
    Text* amount = F::AddLabel(F::Place("Amount", pill->transform(), Left, {116, 0}, {120, 100}), "{0}", 64,
                               Color::White(), TextAnchor::MiddleLeft);
    auto* label = button->gameObject()->AddComponent<ReviveButtonCurrency>();
    // The price may be null here, when design.json has no such variable.
    label->reviveCost = price;
    label->reviveCostLabel = amount;
    return button;
}

// The plain decline: a round close button in the card's corner.
Button* BuildCloseButton(Transform* card) {
    RectTransform* rect = F::Place("DeclineReviveButtonBasic", card, TopRight, {-36, -36}, {112, 112});
    // A radius of 56 is half of 112, which turns the rounded square into a circle.
    Button* button = F::AddButton(rect, UiSprites::RoundedRect(112, 112, 56, false), Mist);
    F::AddLabel(F::Stretch("Label", rect->transform()), "\u00D7", 76, Body);
    return button;
}

Button* BuildDeclineButton(Transform* card) {
    // Measured from the card's top, the ad button covers 470 to 680, the currency button 720 to
    // 930 and this link 990 to 1100, inside a card 1190 high.
    RectTransform* rect = F::Place("DeclineReviveButton", card, Top, {0, -990}, {560, 110});
    // The text is the whole button, so it has to be the raycast target itself.
    F::AddLocalizedLabel(rect, "ReviveDecline", 50, Body)->raycastTarget = true;
    return rect->gameObject()->AddComponent<Button>();
}

RevivePanel* BuildRevivePanel(Transform* canvas, IntVariable* price) {
    // The run stays in sight, dimmed.
    Transform* safe = nullptr;
    auto* panel = OfferScreen::BuildPanel<RevivePanel>("RevivePanel", canvas, safe);
    // The panel and the currency button's label get the same variable, so the price charged and
    // the price shown have one source.
    panel->reviveCost = price;

    RectTransform* card = F::Place("Card", safe, Centre, {0, 0}, CardSize);
    F::AddImage(card, UiSprites::RoundedRect(920, 1190, 70, false), Color::White());
    Transform* c = card->transform();
    F::AddLocalizedLabel(F::Place("Title", c, Top, {0, -90}, {600, 130}), "ReviveTitle", 84, Ink);
    F::AddLocalizedLabel(F::Place("Message", c, Top, {0, -240}, {820, 170}), "ReviveMessage", 46, Body,
                         TextAnchor::MiddleCenter, true);

    // This layer is stretched over the card, so the buttons keep card coordinates while a single
    // group can fade or block all of them. Title and message stay outside it.
    RectTransform* buttons = F::Stretch("Buttons", c);
    panel->buttonGroup = buttons->gameObject()->AddComponent<CanvasGroup>();
    Transform* b = buttons->transform();
    panel->declineReviveButtonBasic = BuildCloseButton(b);
    panel->reviveButton = BuildAdButton(b);
    panel->reviveButtonCurrency = BuildCurrencyButton(b, price);
    panel->declineReviveButton = BuildDeclineButton(b);
    return panel;
}

} // namespace

void BuildRevive() {
    Canvas* canvas = Runtime::FindObjectOfType<Canvas>();
    if (!canvas) {
        // A missing canvas is not fatal: the warning is logged and the scene goes on without the
        // offer.
        Log::Warning("ReviveScene", "no canvas to put the revive offer on: a lost run cannot be revived");
        return;
    }
    auto* price = AssetDatabase::Find<IntVariable>(PriceAsset);
    if (!price)
        Log::Warning("ReviveScene", std::string("design.json has no IntVariable ") + PriceAsset +
                                        ": the currency revive is off");
    // A new panel is the canvas's last child and would be drawn over everything. Taking the
    // balance's index pushes the balance and what follows up by one: with the balance at 2, the
    // offer becomes 2 and the balance 3. If no CurrencyPanel is found directly under this canvas,
    // the offer stays last, above the curtain too.
    Transform* panel = BuildRevivePanel(canvas->transform(), price)->transform();
    // Under the balance, which stays in sight while the offer asks for currency, and so under the
    // curtain that covers the offer as it hides after a decline.
    if (auto* balance = Runtime::FindObjectOfType<CurrencyPanel>(true))
        if (balance->transform()->parent() == canvas->transform())
            panel->SetSiblingIndex(balance->transform()->GetSiblingIndex());
}

} // namespace stilt
