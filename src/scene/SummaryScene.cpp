/*
 * Builds the summary panel shown after a level, the home screen's button for gaining coins and the
 * interstitial placement. BuildLevelSummaryPanel creates the panel, fills its layout and stores
 * the pieces in the LevelSummaryPanel's fields, through which the panel reaches them later. The
 * canvas, the currency bar and the home screen are looked up in the scene, so they must be built
 * before. A missing canvas stops both screen parts, while a missing currency bar or home screen
 * costs just what depends on it.
 */
#include "src/scene/SummaryScene.h"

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
#include "src/ads/GainCurrencyButton.h"
#include "src/ads/InterstitialAdPlacement.h"
#include "src/core/assets/DesignSetup.h"
#include "src/game/GameManager.h"
#include "src/scene/FloatingFeedbackScene.h"
#include "src/scene/OfferScreen.h"
#include "src/scene/UiAnchors.h"
#include "src/scene/UiFactory.h"
#include "src/scene/UiPalette.h"
#include "src/scene/UiSprites.h"
#include "src/ui/meta/UIParticleJumpAnimation.h"
#include "src/ui/panels/Counter.h"
#include "src/ui/panels/CurrencyPanel.h"
#include "src/ui/panels/HomePanel.h"
#include "src/ui/panels/LevelSummaryPanel.h"

namespace stilt {
namespace {

using namespace engine;
using F = UiFactory;

using namespace palette;

constexpr int CoinsFlying = 5;

using namespace anchors;

using Grouped = OfferScreen::GroupedButton;

// The card with what the level earns: the coins times the bonus multiplier. Returns its coin.
RectTransform* BuildEarningsCard(LevelSummaryPanel& panel, Transform* safe) {
    RectTransform* card = F::Place("Card", safe, Centre, {0, 200}, {880, 640});
    F::AddImage(card, UiSprites::RoundedRect(880, 640, 70, false), Color::White());
    Transform* c = card->transform();
    F::AddLocalizedLabel(F::Place("Earned", c, Top, {0, -60}, {800, 90}), "SummaryEarned", 56, Body);

    RectTransform* coin = F::Place("Coin", c, Centre, {-190, 30}, {170, 170});
    F::AddImage(coin, UiSprites::Coin(), Color::White());
    // The coin spans x -275 to -105 and this box -110 to 290, so the left-aligned number starts
    // right beside the coin however many digits it has.
    RectTransform* amount = F::Place("EarnedCurrency", c, Centre, {90, 30}, {400, 200});
    // The label goes on first, with the placeholder {0} as its text, so it is already there when
    // the Counter is added to the same object.
    F::AddLabel(amount, "{0}", 160, Ink, TextAnchor::MiddleLeft);
    panel.currencyCounter = amount->gameObject()->AddComponent<Counter>();

    RectTransform* multiplier = F::Place("Multiplier", c, Bottom, {0, 60}, {260, 120});
    F::AddImage(multiplier, UiSprites::Pill(260, 120), Berry);
    panel.multiplier = F::AddLabel(F::Stretch("Label", multiplier->transform()), "x0", 76, Color::White());
    return coin;
}

// Without design values both fields keep what the panel started with, and the build goes on.
void BindDesignValues(LevelSummaryPanel& panel) {
    const DesignSetup* design = DesignSetup::Instance();
    if (!design) {
        Log::Warning("SummaryScene",
                     "no design values: the summary pays the coins but adds no reward progress");
        return;
    }
    panel.scoreToRewardProgressMultiplierCurve = design->scoreToReward;
    panel.scoreToCurrencyMultiplier = design->scoreToCurrency;
}

// At each payout coins fly from the card's coin to the currency bar's, over both screens.
void BuildCoinFlight(LevelSummaryPanel& panel, RectTransform* source, CurrencyPanel& currency) {
    // The bar's coin is looked up by path, and one test covers a missing content, node or
    // RectTransform. In that case currencyAnimation is left untouched.
    CanvasGroup* bar = currency.content.get();
    Transform* target = bar ? bar->transform()->Find("SafeArea/CurrencyBar/Coin") : nullptr;
    auto* destination = target ? target->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!destination) {
        Log::Warning("SummaryScene", "no coin on the currency bar: the summary pays without coins flying");
        return;
    }
    RectTransform* layer = F::Stretch("SummaryCoinFlight", currency.transform()->parent());
    layer->transform()->SetSiblingIndex(currency.transform()->GetSiblingIndex() + 1);
    panel.currencyAnimation = AddCoinJump(layer->transform(), source, destination, CoinsFlying);
}

void BuildLevelSummaryPanel(Transform* canvas) {
    // BuildPanel hands back the layout node through this variable, so nothing can be placed before
    // that call.
    Transform* safe = nullptr;
    auto* panel = OfferScreen::BuildPanel<LevelSummaryPanel>("LevelSummaryPanel", canvas, safe);

    F::AddLocalizedLabel(F::Place("Title", safe, Top, {0, -230}, {1000, 180}), "SummaryTitle", 100, Sun,
                         TextAnchor::MiddleCenter, true);
    RectTransform* coin = BuildEarningsCard(*panel, safe);
    BindDesignValues(*panel);

    // A grouped button comes back as the button and the group that belongs to it. The panel gets
    // both, here and for the two buttons below.
    Grouped multiply = OfferScreen::AddGroupedButton("MultiplyCurrencyButton", safe, {0, 560}, {760, 230}, Go,
                                                     "SummaryMultiply", 96);
    OfferScreen::LeadWithAdBadge(*multiply.button);
    panel->multiplyCurrencyButtonGroup = multiply.group;
    panel->multiplyCurrencyButton = multiply.button;

    Grouped next = OfferScreen::AddGroupedButton("NextLevelButtonBasic", safe, {0, 350}, {560, 170}, Link,
                                                 "SummaryContinue", 70);
    panel->nextLevelButtonBasicGroup = next.group;
    panel->nextLevelButtonBasic = next.button;

    Grouped decline = OfferScreen::AddDeclineLink("DeclineCurrencyButton", "SummaryDecline", safe);
    panel->declineCurrencyButtonGroup = decline.group;
    panel->declineCurrencyButton = decline.button;

    // Under the currency bar: the balance the summary pays into stays in sight.
    auto* currency = Runtime::FindObjectOfType<CurrencyPanel>();
    // Without a currency bar the summary is still complete: it stays where BuildPanel put it and
    // has no coin flight.
    if (!currency) return;
    // Taking the bar's index pushes the bar up: with the bar at 6 the summary gets 6, the bar 7,
    // and the coin layer built next 8.
    panel->transform()->SetSiblingIndex(currency->transform()->GetSiblingIndex());
    BuildCoinFlight(*panel, coin, *currency);
}

// On the home screen, just above the play button: coins for an advertisement.
void BuildGainCurrencyButton(Transform* homeLayout) {
    RectTransform* rect = F::Place("GainCurrencyButton", homeLayout, Bottom, {0, 760}, {400, 130});
    F::AddButton(rect, UiSprites::RoundedRect(400, 130, 52, true), Berry);
    Transform* t = rect->transform();
    // Middle of the left and right edges, as x and y fractions of the button.
    constexpr Vector2 Left{0, 0.5f}, Right{1, 0.5f};
    // Across the button's 400 the coin takes 24 to 108, the amount 118 to 268 and the badge 272 to
    // 382.
    F::AddImage(F::Place("Coin", t, Left, {24, 6}, {84, 84}), UiSprites::Coin(), Color::White());
    Text* amount = F::AddLabel(F::Place("Amount", t, Left, {118, 6}, {150, 90}), "GainCurrencyFormat", 58,
                               Color::White(), TextAnchor::MiddleLeft);
    OfferScreen::AddAdBadge(t, Right, {-18, 6}, {110, 64});
    auto* gain = rect->gameObject()->AddComponent<GainCurrencyButton>();
    gain->currencyGainLabel = amount;
    // Without design values the button keeps its own default gain.
    if (const DesignSetup* design = DesignSetup::Instance()) gain->currencyGain = design->gainCurrency;
}

// Gives nullptr when the home panel, its content or the layout node is absent, so the caller
// handles the three cases with one test.
Transform* HomeLayout() {
    auto* home = Runtime::FindObjectOfType<HomePanel>();
    CanvasGroup* content = home ? home->content.get() : nullptr;
    return content ? content->transform()->Find("SafeArea") : nullptr;
}

} // namespace

void BuildLevelSummaryAndPlacements(GameManager& manager) {
    BuildAdPlacements(manager);
    BuildLevelSummaryScreens();
}

// The placement lives on an object of its own and not on the canvas, so it is there even when the
// screens cannot be built.
void BuildAdPlacements(GameManager& manager) {
    manager.interstitialAd =
        GameObject::Create("InterstitialAdPlacement")->AddComponent<InterstitialAdPlacement>();
}

void BuildLevelSummaryScreens() {
    Canvas* canvas = Runtime::FindObjectOfType<Canvas>();
    if (!canvas) {
        Log::Warning("SummaryScene",
                     "no canvas to put the level summary on: completed levels end without it");
        return;
    }
    BuildLevelSummaryPanel(canvas->transform());
    // The button is independent of the summary panel: without a home screen the summary above is
    // already in place and stays.
    if (Transform* home = HomeLayout())
        BuildGainCurrencyButton(home);
    else
        Log::Warning("SummaryScene", "no home screen to put the gain currency button on");
}

} // namespace stilt
