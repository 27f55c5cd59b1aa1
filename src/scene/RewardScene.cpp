/*
 * Builds the reward screen on the existing canvas: a title, a card with two kinds of reward, and
 * three stacked buttons. BuildRewardPanel creates the panel, then BuildCard and BuildButtons fill
 * it and store in it the references it works with. Both subpanels are built up front on the same
 * card, each with a group of its own to show or hide it. The canvas and the currency panel have to
 * exist first, since the new panel takes its place in the drawing order from the latter.
 */
#include "src/scene/RewardScene.h"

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
#include "src/scene/OfferScreen.h"
#include "src/scene/UiAnchors.h"
#include "src/scene/UiFactory.h"
#include "src/scene/UiPalette.h"
#include "src/scene/UiSprites.h"
#include "src/ui/panels/CollectibleRewardSubpanel.h"
#include "src/ui/panels/Counter.h"
#include "src/ui/panels/CurrencyPanel.h"
#include "src/ui/panels/CurrencyRewardSubpanel.h"
#include "src/ui/panels/RewardPanel.h"

namespace stilt {
namespace {

using namespace engine;
using F = UiFactory;
using namespace palette;

using namespace anchors;

// A subpanel shows and hides its own group inside the card, without a safe area of its own.
template <class T> T* Subpanel(const char* name, Transform* card) {
    RectTransform* root = F::Stretch(name, card);
    // The group sits on a child and not on the root, so hiding the content leaves the object with
    // the component alone.
    RectTransform* content = F::Stretch("Content", root->transform());
    T* subpanel = root->gameObject()->AddComponent<T>();
    subpanel->content = content->gameObject()->AddComponent<CanvasGroup>();
    return subpanel;
}

CollectibleRewardSubpanel* BuildCollectibleReward(Transform* card) {
    auto* subpanel = Subpanel<CollectibleRewardSubpanel>("CollectibleRewardSubpanel", card);
    Transform* content = subpanel->content->transform();
    RectTransform* halo = F::Place("Halo", content, Centre, {0, -30}, {460, 460});
    // A radius of 230, half the side, makes the halo a circle. It is added before the preview so
    // that it lies behind it.
    F::AddImage(halo, UiSprites::RoundedRect(460, 460, 230, false), F::Hex("#FEF3C7"));
    // The rendered pictures are wide and clear around the character: as high as the halo, wider.
    RectTransform* preview = F::Place("Preview", content, Centre, {0, -30}, {690, 460});
    // No picture is set here; the subpanel gets the image so that one can be filled in later.
    Image* image = F::AddImage(preview, nullptr, Color::White());
    // The frame is 3:2 (690 x 460). A picture of another shape is fitted inside it instead of
    // being stretched.
    image->preserveAspect = true;
    subpanel->previewImage = image;
    return subpanel;
}

CurrencyRewardSubpanel* BuildCurrencyReward(Transform* card) {
    auto* subpanel = Subpanel<CurrencyRewardSubpanel>("CurrencyRewardSubpanel", card);
    Transform* content = subpanel->content->transform();
    // The coin is centred at -220 and the number at 90, so the pair spans -315 to 310 and looks
    // centred as a whole. The number is left-aligned to stay next to the coin whatever its length.
    F::AddImage(F::Place("Coin", content, Centre, {-220, -30}, {190, 190}), UiSprites::Coin(),
                Color::White());
    RectTransform* amount = F::Place("RewardCurrency", content, Centre, {90, -30}, {440, 220});
    F::AddLabel(amount, "{0}", 160, Ink, TextAnchor::MiddleLeft);
    // The counter goes on the label's own object, whose "{0}" is the pattern for the amount.
    subpanel->currencyCounter = amount->gameObject()->AddComponent<Counter>();
    return subpanel;
}

void BuildCard(RewardPanel& panel, Transform* safe) {
    // The card is raised by 250 to make room for the buttons. With 1920 units of height its lower
    // edge is at 850, and the claim button's top is at 790.
    RectTransform* card = F::Place("Card", safe, Centre, {0, 250}, {880, 720});
    F::AddImage(card, UiSprites::RoundedRect(880, 720, 70, false), Color::White());
    Transform* c = card->transform();
    // Both subtitles share one rectangle and would overprint each other, so no more than one may
    // be visible at a time.
    panel.subtitleLockedText = F::AddLocalizedLabel(F::Place("SubtitleLocked", c, Top, {0, -70}, {800, 100}),
                                                    "RewardSubtitleLocked", 56, Body);
    panel.subtitleUnlockedText = F::AddLocalizedLabel(
        F::Place("SubtitleUnlocked", c, Top, {0, -70}, {800, 100}), "RewardSubtitleUnlocked", 56, Go);
    panel.subpanels = {BuildCollectibleReward(c), BuildCurrencyReward(c)};
}

void BuildButtons(RewardPanel& panel, Transform* safe) {
    // Counted from the bottom, this button covers 560 to 790, the basic one 350 to 520 and the
    // decline link 200 to 310, with 40 between neighbours. Moving one means moving the others.
    OfferScreen::GroupedButton claim = OfferScreen::AddGroupedButton("ClaimRewardButton", safe, {0, 560},
                                                                     {760, 230}, Go, "RewardClaimAd", 90);
    // The tag goes on this button alone, and after it is built, because the call shifts the label
    // the button already has.
    OfferScreen::LeadWithAdBadge(*claim.button);
    panel.claimRewardButtonGroup = claim.group;
    panel.claimRewardButton = claim.button;

    OfferScreen::GroupedButton basic = OfferScreen::AddGroupedButton("ClaimRewardBasicButton", safe, {0, 350},
                                                                     {560, 170}, Link, "RewardClaim", 70);
    panel.claimRewardButtonBasicGroup = basic.group;
    panel.claimRewardBasicButton = basic.button;

    OfferScreen::GroupedButton decline =
        OfferScreen::AddDeclineLink("DeclineRewardButton", "RewardDecline", safe);
    panel.declineRewardButtonGroup = decline.group;
    panel.declineRewardButton = decline.button;
}

void BuildRewardPanel(Transform* canvas) {
    Transform* safe = nullptr;
    auto* panel = OfferScreen::BuildPanel<RewardPanel>("RewardPanel", canvas, safe);

    F::AddLocalizedLabel(F::Place("Title", safe, Top, {0, -230}, {1000, 180}), "RewardTitle", 100, Sun,
                         TextAnchor::MiddleCenter, true);
    BuildCard(*panel, safe);
    BuildButtons(*panel, safe);

    // This puts the reward under the balance and so under what is drawn after it. If the revive
    // offer has already been placed the same way, the reward lands between it and the balance.
    // Without a currency panel directly on this canvas the reward remains the last child.
    if (auto* currency = Runtime::FindObjectOfType<CurrencyPanel>())
        if (currency->transform()->parent() == canvas)
            panel->transform()->SetSiblingIndex(currency->transform()->GetSiblingIndex());
}

} // namespace

void BuildRewardScreen() {
    Canvas* canvas = Runtime::FindObjectOfType<Canvas>();
    // Without a canvas nothing is built, and the caller learns of it through the log alone, as
    // there is no return value.
    if (!canvas) {
        Log::Warning("RewardScene",
                     "no canvas to put the reward panel on: full reward progress stays unused");
        return;
    }
    BuildRewardPanel(canvas->transform());
}

} // namespace stilt
