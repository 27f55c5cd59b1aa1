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

constexpr Vector2 Top{0.5f, 1}, Bottom{0.5f, 0}, Centre{0.5f, 0.5f};

// A subpanel shows and hides its own group inside the card, without a safe area of its own.
template <class T> T* Subpanel(const char* name, Transform* card) {
    RectTransform* root = F::Stretch(name, card);
    RectTransform* content = F::Stretch("Content", root->transform());
    T* subpanel = root->gameObject()->AddComponent<T>();
    subpanel->content = content->gameObject()->AddComponent<CanvasGroup>();
    return subpanel;
}

CollectibleRewardSubpanel* BuildCollectibleReward(Transform* card) {
    auto* subpanel = Subpanel<CollectibleRewardSubpanel>("CollectibleRewardSubpanel", card);
    Transform* content = subpanel->content->transform();
    RectTransform* halo = F::Place("Halo", content, Centre, {0, -30}, {460, 460});
    F::AddImage(halo, UiSprites::RoundedRect(460, 460, 230, false), F::Hex("#FEF3C7"));
    // The rendered pictures are wide and clear around the character: as high as the halo, wider.
    RectTransform* preview = F::Place("Preview", content, Centre, {0, -30}, {690, 460});
    Image* image = F::AddImage(preview, nullptr, Color::White());
    image->preserveAspect = true;
    subpanel->previewImage = image;
    return subpanel;
}

CurrencyRewardSubpanel* BuildCurrencyReward(Transform* card) {
    auto* subpanel = Subpanel<CurrencyRewardSubpanel>("CurrencyRewardSubpanel", card);
    Transform* content = subpanel->content->transform();
    F::AddImage(F::Place("Coin", content, Centre, {-220, -30}, {190, 190}), UiSprites::Coin(),
                Color::White());
    RectTransform* amount = F::Place("RewardCurrency", content, Centre, {90, -30}, {440, 220});
    F::AddLabel(amount, "{0}", 160, Ink, TextAnchor::MiddleLeft);
    subpanel->currencyCounter = amount->gameObject()->AddComponent<Counter>();
    return subpanel;
}

void BuildCard(RewardPanel& panel, Transform* safe) {
    RectTransform* card = F::Place("Card", safe, Centre, {0, 250}, {880, 720});
    F::AddImage(card, UiSprites::RoundedRect(880, 720, 70, false), Color::White());
    Transform* c = card->transform();
    panel.subtitleLockedText = F::AddLocalizedLabel(F::Place("SubtitleLocked", c, Top, {0, -70}, {800, 100}),
                                                    "RewardSubtitleLocked", 56, Body);
    panel.subtitleUnlockedText = F::AddLocalizedLabel(
        F::Place("SubtitleUnlocked", c, Top, {0, -70}, {800, 100}), "RewardSubtitleUnlocked", 56, Go);
    panel.subpanels = {BuildCollectibleReward(c), BuildCurrencyReward(c)};
}

// A button on its own group, which grows it in and decides whether it takes touches.
CanvasGroup* GroupedButton(const char* name, Transform* parent, Vector2 position, Vector2 size, Color color,
                           const char* key, int fontSize, Ref<Button>& button) {
    RectTransform* rect = F::Place(name, parent, Bottom, position, size);
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    button = F::AddButton(rect, UiSprites::RoundedRect(w, h, static_cast<int>(size.y * 0.4f), true), color,
                          key, fontSize);
    return rect->gameObject()->AddComponent<CanvasGroup>();
}

void BuildButtons(RewardPanel& panel, Transform* safe) {
    panel.claimRewardButtonGroup = GroupedButton("ClaimRewardButton", safe, {0, 560}, {760, 230}, Go,
                                                 "RewardClaimAd", 90, panel.claimRewardButton);
    // The "AD" tag leads, the offer follows it.
    Transform* face = panel.claimRewardButton->transform();
    RectTransform* badge = F::Place("AdBadge", face, {0, 0.5f}, {36, 12}, {150, 76});
    F::AddImage(badge, UiSprites::Pill(150, 76), Sun);
    F::AddLocalizedLabel(F::Stretch("Label", badge->transform()), "AdBadge", 34, Ink);
    if (auto* label = face->Find("Label")->GetComponent<RectTransform>()) {
        label->SetOffsetMin({200, label->offsetMin().y});
        label->SetOffsetMax({-30, 0});
    }
    panel.claimRewardButtonBasicGroup = GroupedButton("ClaimRewardBasicButton", safe, {0, 350}, {560, 170},
                                                      Link, "RewardClaim", 70, panel.claimRewardBasicButton);

    // The late decline: a plain text link that never competes with the offer.
    RectTransform* decline = F::Place("DeclineRewardButton", safe, Bottom, {0, 200}, {640, 110});
    F::AddLocalizedLabel(decline, "RewardDecline", 50, Color{1, 1, 1, 0.85f})->raycastTarget = true;
    panel.declineRewardButtonGroup = decline->gameObject()->AddComponent<CanvasGroup>();
    panel.declineRewardButton = decline->gameObject()->AddComponent<Button>();
}

void BuildRewardPanel(Transform* canvas) {
    RectTransform* root = F::Stretch("RewardPanel", canvas);
    F::PanelContent content = F::AddContent(root->gameObject());
    auto* panel = root->gameObject()->AddComponent<RewardPanel>();
    panel->content = content.group;
    RectTransform* backdrop = F::Stretch("Backdrop", content.group->transform());
    backdrop->transform()->SetSiblingIndex(0);
    F::AddImage(backdrop, nullptr, Night)->raycastTarget = true;

    F::AddLocalizedLabel(F::Place("Title", content.safe, Top, {0, -230}, {1000, 180}), "RewardTitle", 100,
                         Sun, TextAnchor::MiddleCenter, true);
    BuildCard(*panel, content.safe);
    BuildButtons(*panel, content.safe);

    if (auto* currency = Runtime::FindObjectOfType<CurrencyPanel>())
        if (currency->transform()->parent() == canvas)
            root->transform()->SetSiblingIndex(currency->transform()->GetSiblingIndex());
}

} // namespace

void BuildRewardScreen() {
    Canvas* canvas = Runtime::FindObjectOfType<Canvas>();
    if (!canvas) {
        Log::Warning("RewardScene",
                     "no canvas to put the reward panel on: full reward progress stays unused");
        return;
    }
    BuildRewardPanel(canvas->transform());
}

} // namespace stilt
