/*
 * Adds the collection tabs, the shop badge, the reward progress bar, the coin reward's flight and
 * the unlock toast to screens that already stand on the canvas. BuildShopAndRewardUi runs five
 * steps; each looks up the panels it needs in the scene, builds its objects with UiFactory and
 * hands them to the component that will drive them. The steps share no state beyond the scene
 * itself, so one that lacks its screen returns early and the others still run. The screens must be
 * built first, as nothing here looks them up a second time.
 */
#include "src/scene/ShopAndRewardScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "src/collection/CollectibleUnlockedToast.h"
#include "src/collection/CollectionPanel.h"
#include "src/collection/CollectionSection.h"
#include "src/collection/CollectionTab.h"
#include "src/collection/ShopButtonNotification.h"
#include "src/core/assets/DesignSetup.h"
#include "src/scene/CollectionScene.h"
#include "src/scene/FloatingFeedbackScene.h"
#include "src/scene/UiAnchors.h"
#include "src/scene/UiFactory.h"
#include "src/scene/UiPalette.h"
#include "src/scene/UiSprites.h"
#include "src/ui/meta/UIParticleJumpAnimation.h"
#include "src/ui/meta/UIShakeAnimation.h"
#include "src/ui/panels/CurrencyPanel.h"
#include "src/ui/panels/CurrencyRewardSubpanel.h"
#include "src/ui/panels/HomePanel.h"
#include "src/ui/panels/LevelSummaryPanel.h"
#include "src/ui/panels/LevelTransitionPanel.h"
#include "src/ui/panels/RewardPanel.h"
#include "src/ui/panels/RewardProgressBar.h"

namespace stilt {
namespace {

using namespace engine;
using F = UiFactory;
using namespace palette;

using namespace anchors;
constexpr int CoinsFlying = 5;

// Looks for the layout node directly below the panel's content. A null panel, a panel without
// content and a content without that child all come back as nullptr, so a caller needs just one
// test.
Transform* SafeAreaOf(const Panel* panel) {
    const CanvasGroup* content = panel ? panel->content.get() : nullptr;
    return content ? content->transform()->Find("SafeArea") : nullptr;
}

// A wrapped present drawn from plain shapes: the box, its ribbon and the bow on top.
void DrawGift(Transform* parent, float size, Color box, Color ribbon) {
    // Sprite sizes are whole numbers, so the fractions multiply before they divide: for size 92
    // the box sprite is 92 * 4 / 5 = 73 wide against a rect of 73.6.
    const int s = static_cast<int>(size);
    F::AddImage(F::Place("Box", parent, Centre, {0, -size * 0.1f}, {size * 0.8f, size * 0.6f}),
                UiSprites::RoundedRect(s * 4 / 5, s * 3 / 5, s / 10, false), box);
    // Heights are fractions of size around the centre: for size 100 the box spans -40 to 20 and
    // the lid 8 to 28, so the lid overlaps the box's top and juts out 6 on either side.
    F::AddImage(F::Place("Lid", parent, Centre, {0, size * 0.18f}, {size * 0.92f, size * 0.2f}),
                UiSprites::RoundedRect(s * 23 / 25, s / 5, s / 14, false), box);
    F::AddImage(F::Place("Ribbon", parent, Centre, {0, -size * 0.04f}, {size * 0.16f, size * 0.74f}), nullptr,
                ribbon);
    for (float side : {-1.0f, 1.0f})
        F::AddImage(F::Place(side < 0 ? "BowLeft" : "BowRight", parent, Centre,
                             {side * size * 0.14f, size * 0.36f}, {size * 0.3f, size * 0.18f}),
                    UiSprites::Pill(s * 3 / 10, s * 9 / 50), ribbon);
}

// A tab is its own toggle: the pill lights up while its section is open.
CollectionTab* BuildTab(const char* name, Transform* row, Vector2 position, CollectibleType type,
                        ToggleGroup* group) {
    constexpr Vector2 Size{300, 120};
    RectTransform* rect = F::Place(name, row, Centre, position, Size);
    F::AddImage(rect, UiSprites::Pill(300, 120), Mist)->raycastTarget = true;
    // Made before the icon, so the icon stays visible on top when the tab is lit.
    Image* lit = F::AddImage(F::Stretch("Selected", rect->transform()), UiSprites::Pill(300, 120), Berry);
    RectTransform* icon = F::Place("Icon", rect->transform(), Centre, {0, 0}, {92, 92});
    if (type == CollectibleType::Currency)
        F::AddImage(icon, UiSprites::Coin(), Color::White());
    else
        DrawGift(icon->transform(), 92, Sun, Coral);
    // The tab reads its toggle and kind when it wakes, so both come first.
    rect->gameObject()->SetActive(false);
    auto* toggle = rect->gameObject()->AddComponent<Toggle>();
    toggle->graphic = lit;
    toggle->SetGroup(group);
    auto* tab = rect->gameObject()->AddComponent<CollectionTab>();
    tab->type = type;
    rect->gameObject()->SetActive(true);
    return tab;
}

// Builds the reward section and fits the currency section to it. That section and the unlock
// button are looked up by name below safe; if either is absent the button stays where it is.
CollectionSection* BuildRewardSection(Transform* safe) {
    CollectionSection* rewards = BuildCollectionSection(safe, CollectibleType::RewardProgress);
    // The reward characters are never bought: in their section a hint takes the unlock button's place.
    F::AddLocalizedLabel(F::Place("RewardHint", rewards->transform(), Bottom, {0, 150}, {860, 200}),
                         "CollectionRewardHint", 50, Body, TextAnchor::MiddleCenter, true);
    Transform* first = safe->Find("CollectionSectionCurrency");
    Transform* unlock = safe->Find("UnlockRandomCollectibleButton");
    // Passing false keeps the button's local placement, which now counts from the section instead
    // of the safe area.
    if (first && unlock) unlock->SetParent(first, false);
    // Behind the unlock blocker, as the first section is.
    if (first) rewards->transform()->SetSiblingIndex(first->GetSiblingIndex() + 1);
    return rewards;
}

void BuildCollectionTabs() {
    auto* panel = Runtime::FindObjectOfType<CollectionPanel>(true);
    Transform* safe = SafeAreaOf(panel);
    // A safe area that was found also proves that panel is not null, so panel is used below
    // without another test.
    if (!safe) {
        Log::Warning("ShopAndRewardScene", "no collection screen: it keeps one section and no tabs");
        return;
    }
    // The row of 640 holds two tabs of 300 centred at -160 and 160: they span -310 to -10 and 10
    // to 310, which leaves a gap of 20 between them and 10 at each end.
    RectTransform* row = F::Place("CollectionTabs", safe, Top, {0, -560}, {640, 120});
    auto* group = row->gameObject()->AddComponent<ToggleGroup>();
    BuildTab("CurrencyTab", row->transform(), {-160, 0}, CollectibleType::Currency, group);
    BuildTab("RewardProgressTab", row->transform(), {160, 0}, CollectibleType::RewardProgress, group);
    panel->sections.emplace_back(BuildRewardSection(safe));
}

void BuildShopBadge() {
    auto* home = Runtime::FindObjectOfType<HomePanel>(true);
    Button* button = home ? home->collectionButton.get() : nullptr;
    if (!button) {
        Log::Warning("ShopAndRewardScene", "no collection button on the home screen: no shop badge");
        return;
    }
    RectTransform* badge = F::Place("Notification", button->transform(), TopRight, {10, 10}, {72, 72});
    F::AddImage(badge, UiSprites::Pill(72, 72), Coral);
    F::AddLabel(F::Stretch("Mark", badge->transform()), "!", 54, Color::White());
    // The component sits on the button and just holds the badge, so switching the badge object off
    // does not switch off the component's own object.
    auto* notification = button->gameObject()->AddComponent<ShopButtonNotification>();
    notification->notification = badge->gameObject();
    if (const DesignSetup* design = DesignSetup::Instance()) notification->currencyCost = design->unlockCost;
    // Reads the field and not the design setup, so one test covers both a missing setup and a
    // setup without an unlockCost.
    if (!notification->currencyCost)
        Log::Warning("ShopAndRewardScene", "no UnlockCost in the design values: the shop badge stays down");
}

// Across from the balance at the top of the summary, clear of its card and buttons: how close the
// next reward is.
void BuildRewardProgressBar() {
    auto* summary = Runtime::FindObjectOfType<LevelSummaryPanel>(true);
    Transform* safe = SafeAreaOf(summary);
    if (!safe) {
        Log::Warning("ShopAndRewardScene", "no level summary: the reward progress is not shown");
        return;
    }
    constexpr Vector2 Size{460, 56};
    RectTransform* bar = F::Place("RewardProgressBar", safe, TopLeft, {60, -72}, Size);
    F::AddImage(bar, UiSprites::Pill(460, 56), Glass);
    Image* fill = F::AddImage(F::Stretch("Fill", bar->transform()), UiSprites::Pill(460, 56), Sun);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    // Empty from the start, because the listener below writes the amount when the slider's value
    // changes and not before.
    fill->fillAmount = 0;
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->interactable = false;
    slider->SetMaxValue(RewardProgressBar::FullProgress);
    // The listener outlives this function, so it keeps Ref handles instead of raw pointers and
    // skips the update if either comes back null.
    Ref<Image> fillRef = fill;
    Ref<Slider> sliderRef = slider;
    slider->onValueChanged.AddListener([fillRef, sliderRef](float) {
        if (Image* image = fillRef.get())
            if (Slider* s = sliderRef.get()) image->fillAmount = s->normalizedValue();
    });
    RectTransform* gift = F::Place("Gift", bar->transform(), Right, {110, 6}, {130, 130});
    DrawGift(gift->transform(), 130, Sun, Coral);
    // Made before the bar, so the gift's own start (which stops it) comes before the bar's.
    auto* shake = gift->gameObject()->AddComponent<UIShakeAnimation>();
    shake->speed = 120;
    shake->limit = 12;
    // Comes last, when the slider on the same object is set up and the shake exists to be handed
    // over.
    bar->gameObject()->AddComponent<RewardProgressBar>()->shakeAnimation = shake;
}

// Connects the coin of the reward subpanel with the coin of the currency bar. Each lookup passes a
// null on to the next, so one test at the end covers a missing panel, content, coin or
// RectTransform; past it, reward and currency are known to be there.
void BuildRewardCoinFlight() {
    auto* reward = Runtime::FindObjectOfType<CurrencyRewardSubpanel>(true);
    auto* currency = Runtime::FindObjectOfType<CurrencyPanel>(true);
    const CanvasGroup* rewardContent = reward ? reward->content.get() : nullptr;
    const CanvasGroup* bar = currency ? currency->content.get() : nullptr;
    Transform* from = rewardContent ? rewardContent->transform()->Find("Coin") : nullptr;
    Transform* to = bar ? bar->transform()->Find("SafeArea/CurrencyBar/Coin") : nullptr;
    auto* source = from ? from->gameObject()->GetComponent<RectTransform>() : nullptr;
    auto* destination = to ? to->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!source || !destination) {
        Log::Warning("ShopAndRewardScene",
                     "no coin reward or currency bar: the coin reward pays without coins flying");
        return;
    }
    RectTransform* layer = F::Stretch("RewardCoinFlight", currency->transform()->parent());
    // Sibling order is drawing order, so one step above the currency panel puts the coins over the
    // bar: with the panel at 4 the layer goes to 5, and what stood there moves up.
    layer->transform()->SetSiblingIndex(currency->transform()->GetSiblingIndex() + 1);
    reward->currencyAnimation = AddCoinJump(layer->transform(), source, destination, CoinsFlying);
}

// Builds the toast as a sibling of the screens. Taking over the curtain's index pushes the curtain
// one up, so it still covers the toast. Indices compare only under one parent, hence the parent
// test; with no curtain on this canvas the toast stays where it was created.
void BuildUnlockToast(Transform* canvas) {
    RectTransform* root = F::Stretch("CollectibleUnlockedToast", canvas);
    F::PanelContent content = F::AddContent(root->gameObject());
    auto* toast = root->gameObject()->AddComponent<CollectibleUnlockedToast>();
    toast->content = content.group;
    // Under the curtain of the level transition, over every other screen.
    if (auto* curtain = Runtime::FindObjectOfType<LevelTransitionPanel>(true))
        if (curtain->transform()->parent() == canvas)
            root->transform()->SetSiblingIndex(curtain->transform()->GetSiblingIndex());

    // Along the bottom edge, under every screen's lowest button and clear of the large display the
    // collection screen shows the new character in; it never takes a touch.
    RectTransform* card = F::Place("Card", content.safe, Bottom, {0, 12}, {860, 130});
    F::AddImage(card, UiSprites::RoundedRect(860, 130, 56, false), Ink);
    Transform* c = card->transform();
    // Across the card's 860 the gift takes 24 to 124 and the texts 146 to 836, which leaves the
    // same 24 at the right end.
    RectTransform* gift = F::Place("Gift", c, Left, {24, 0}, {100, 100});
    DrawGift(gift->transform(), 100, Sun, Coral);
    F::AddLocalizedLabel(F::Place("Message", c, Left, {146, 22}, {690, 64}), "CollectibleUnlockedToast", 44,
                         Color::White(), TextAnchor::MiddleLeft);
    toast->nameText =
        F::AddLabel(F::Place("Name", c, Left, {146, -32}, {690, 54}), "", 40, Sun, TextAnchor::MiddleLeft);
}

} // namespace

// The toast alone uses the canvas pointer, but without a canvas there are no screens to extend
// either, so nothing is attempted.
void BuildShopAndRewardUi() {
    Canvas* canvas = Runtime::FindObjectOfType<Canvas>();
    if (!canvas) {
        Log::Warning("ShopAndRewardScene", "no canvas: no tabs, shop badge, reward bar or unlock toast");
        return;
    }
    BuildCollectionTabs();
    BuildShopBadge();
    BuildRewardProgressBar();
    BuildRewardCoinFlight();
    BuildUnlockToast(canvas->transform());
}

} // namespace stilt
