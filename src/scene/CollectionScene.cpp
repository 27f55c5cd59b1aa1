/*
 * Lays out the collection screen on the scene's canvas: a backdrop, a back button, a large
 * featured picture, a grid of slots and the button that unlocks a random collectible.
 * BuildCollectionScreen finds the canvas and has BuildPanel make the parts, which are stored in
 * the panel, section, element and unlock components. Later siblings lie over earlier ones, so the
 * order of creation and the SetSiblingIndex calls are part of the layout. The canvas must exist
 * beforehand, and so must the currency balance if it is to stay in view.
 */
#include "src/scene/CollectionScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/collection/CollectionElement.h"
#include "src/collection/CollectionPanel.h"
#include "src/collection/CollectionSection.h"
#include "src/collection/UnlockRandomCollectibleButton.h"
#include "src/scene/UiAnchors.h"
#include "src/scene/UiFactory.h"
#include "src/scene/UiPalette.h"
#include "src/scene/UiSprites.h"
#include "src/ui/panels/BackToHomeButton.h"
#include "src/ui/panels/CurrencyPanel.h"

namespace stilt {
namespace {

using namespace engine;
using F = UiFactory;
using namespace palette;

using namespace anchors;
constexpr int Columns = 4;
// Twelve slots in four columns make three rows. The slots are built whatever the collection holds,
// so this is also the most a section can show at once.
constexpr int SlotCount = 12;
constexpr float SlotSize = 220;
constexpr float SlotGap = 24;
constexpr float GridTop = -810;
// Raises the caption and the price pill by the same amount, so they stay level with each other on
// the button.
constexpr float FaceLift = 10;
const Color Paper = F::Hex("#F4F1FA");
const Color Locked = Color{0.32f, 0.34f, 0.42f, 1};
// The rendered pictures' shape, and how much of a slot's height they take above the name.
constexpr float PictureAspect = 1.5f;
// In a 220 slot the card is 196 wide and the picture 156.8 high and 235.2 wide, so the mask cuts
// 19.6 from each side. The character has to stay within the middle of the picture.
constexpr float PictureShare = 0.8f;

// A picture with the collectible's name on it, the lock and the featured border around it.
CollectionElement* BuildElement(const std::string& name, Transform* parent, Vector2 position, float size,
                                bool clickable) {
    // Everything below is derived from size, so the same code serves the 220 slots and the 360
    // featured picture. Without clickable the element gets no Button and its background lets
    // touches through.
    RectTransform* rect = F::Place(name, parent, Top, position, {size, size});
    const int side = static_cast<int>(size);
    F::AddImage(rect, UiSprites::RoundedRect(side, side, side / 6, false), Mist)->raycastTarget = clickable;
    if (clickable) rect->gameObject()->AddComponent<Button>();
    auto* element = rect->gameObject()->AddComponent<CollectionElement>();
    element->lockedColor = Locked;
    const int inner = side - 24;
    // The rendered pictures are wide with the character in the middle and clear around it: they
    // stand above the name on a card of their own (so the featured border stays a border), cut
    // to the card's width.
    RectTransform* card = F::Place("Picture", rect->transform(), Centre, {0, 0}, {size - 24, size - 24});
    F::AddImage(card, UiSprites::RoundedRect(inner, inner, inner / 6, false), Color::White());
    // The mask cuts children to the card's rounded image, so the preview must hang from the card.
    // The name, lock and border hang from the slot itself and are not cut.
    card->gameObject()->AddComponent<Mask>();
    const float pictureHeight = (size - 24) * PictureShare;
    RectTransform* preview =
        F::Place("Preview", card->transform(), Top, {0, 0}, {pictureHeight * PictureAspect, pictureHeight});
    element->previewImage =
        F::AddImage(preview, UiSprites::RoundedRect(inner, inner, inner / 6, false), Color::White());
    // Keeps a sprite's proportions inside the 3:2 frame. The square sprite set here is therefore
    // not stretched to the frame's width.
    element->previewImage->preserveAspect = true;
    element->nameLabel =
        F::AddLabel(F::Place("Name", rect->transform(), Bottom, {0, 18}, {size - 30, size / 4}), "",
                    static_cast<int>(size / 7), Ink);
    // In the corner, so a locked character is still seen.
    RectTransform* lock =
        F::Place("Lock", rect->transform(), TopRight, {-size / 10, -size / 10}, {size / 4, size / 4});
    element->lockIcon = F::AddImage(lock, UiSprites::Pill(side / 4, side / 4), Locked);
    F::AddLabel(F::Stretch("Mark", lock->transform()), "?", static_cast<int>(size / 6), Color::White());
    RectTransform* border = F::Place("Border", rect->transform(), Centre, {0, 0}, {size + 16, size + 16});
    element->featuredBorder =
        F::AddImage(border, UiSprites::RoundedRect(side + 16, side + 16, side / 5, false), Color{0, 0, 0, 0});
    // Moves the border under the card, so only the ring beyond the card shows: for a 220 slot (236
    // - 196) / 2 = 20 on each side. Left as the last sibling it would cover the picture, name and
    // lock.
    border->transform()->SetSiblingIndex(0);
    element->featuredBorder->color = Sun;
    element->featuredBorder->SetEnabled(false);
    return element;
}

} // namespace

// Makes one section for a type, with its title and empty slots. Title and grid sit at fixed
// positions, so a second section in the same parent would lie exactly over the first.
CollectionSection* BuildCollectionSection(Transform* safe, CollectibleType type) {
    RectTransform* rect = F::Stretch("CollectionSection" + std::string(ToString(type)), safe);
    auto* section = rect->gameObject()->AddComponent<CollectionSection>();
    section->type = type;
    section->titleText =
        F::AddLabel(F::Place("Title", rect->transform(), Top, {0, GridTop + 110}, {900, 90}), "", 60, Ink);
    // Four slots and three gaps: 4 x 220 + 3 x 24 = 952, narrower than the last gap would make it.
    const float width = Columns * SlotSize + (Columns - 1) * SlotGap;
    for (int i = 0; i < SlotCount; ++i) {
        const int column = i % Columns, row = i / Columns;
        // Centres the grid on x = 0: column 0 is at -476 + 110 = -366, column 3 at -366 + 3 x 244
        // = 366. Rows go down from -810 to -1054 and -1298.
        const Vector2 position{-width / 2 + SlotSize / 2 + column * (SlotSize + SlotGap),
                               GridTop - row * (SlotSize + SlotGap)};
        // Elements are stored row by row from the left, so index 5 is Slot6, the second slot of
        // the second row.
        section->elements.emplace_back(
            BuildElement("Slot" + std::to_string(i + 1), rect->transform(), position, SlotSize, true));
    }
    return section;
}

namespace {

// The caller owns the blocker and must have made it already, since the unlock component receives
// it here.
void BuildUnlockButton(Transform* safe, Image* blocker) {
    RectTransform* rect = F::Place("UnlockRandomCollectibleButton", safe, Bottom, {0, 150}, {820, 200});
    F::AddButton(rect, UiSprites::RoundedRect(820, 200, 80, true), Berry);
    Transform* face = rect->transform();
    F::AddLocalizedLabel(F::Place("Caption", face, Left, {40, FaceLift}, {470, 150}),
                         "CollectionUnlockRandom", 60, Color::White(), TextAnchor::MiddleLeft);
    RectTransform* pill = F::Place("Price", face, Right, {-36, FaceLift}, {260, 120});
    F::AddImage(pill, UiSprites::Pill(260, 120), Color{0, 0, 0, 0.2f});
    F::AddImage(F::Place("Coin", pill->transform(), Left, {14, 0}, {92, 92}), UiSprites::Coin(),
                Color::White());
    Text* price = F::AddLabel(F::Place("Amount", pill->transform(), Left, {116, 0}, {130, 100}), "", 58,
                              Color::White(), TextAnchor::MiddleLeft);
    // Added after the caption and the price and in the button's own shape, so it veils both while
    // it shows.
    Image* overlay = F::AddImage(F::Stretch("Overlay", face), UiSprites::RoundedRect(820, 200, 80, true),
                                 Color{0.9f, 0.9f, 0.93f, 0.6f});
    // The component reads the collection as it is created, so its designer data comes first.
    rect->gameObject()->SetActive(false);
    // On an inactive object the component is added without starting up; that waits for
    // SetActive(true) below. A new field it reads at the start has to be set between the two.
    auto* unlock = rect->gameObject()->AddComponent<UnlockRandomCollectibleButton>();
    unlock->currencyCostLabel = price;
    unlock->inactiveOverlay = overlay;
    unlock->inputBlocker = blocker;
    rect->gameObject()->SetActive(true);
}

// Builds the screen from back to front: backdrop, the contents of the safe area, then the input
// blocker.
CollectionPanel* BuildPanel(Transform* canvas) {
    RectTransform* root = F::Stretch("CollectionPanel", canvas);
    F::PanelContent content = F::AddContent(root->gameObject());
    auto* panel = root->gameObject()->AddComponent<CollectionPanel>();
    panel->content = content.group;

    RectTransform* backdrop = F::Stretch("Backdrop", content.group->transform());
    // AddContent has already made the safe area, so the backdrop must be moved to the back or it
    // would hide it. As a raycast target it also keeps touches from reaching screens behind this
    // one.
    backdrop->transform()->SetSiblingIndex(0);
    F::AddImage(backdrop, nullptr, Paper)->raycastTarget = true;

    Transform* safe = content.safe;
    RectTransform* back = F::Place("BackToHomeButton", safe, TopLeft, {40, -40}, {150, 150});
    F::AddImage(back, UiSprites::BackButton(), Color::White())->raycastTarget = true;
    back->gameObject()->AddComponent<BackToHomeButton>();

    // Uses the slot builder at a larger size and without a button: it shows a collectible but
    // cannot be tapped.
    CollectionElement* featured = BuildElement("Featured", safe, {0, -170}, 360, false);
    featured->isFeatured = true;
    panel->featuredElement = featured;
    panel->sections.emplace_back(BuildCollectionSection(safe, CollectibleType::Currency));

    // Over everything on the screen while the roulette runs.
    RectTransform* blockerRect = F::Stretch("InputBlocker", content.group->transform());
    Image* blocker = F::AddImage(blockerRect, nullptr, Color{0, 0, 0, 0});
    // Fully transparent, yet still a raycast target, so it swallows touches unseen. It starts
    // inactive, as otherwise the screen could not be used at all.
    blocker->raycastTarget = true;
    blockerRect->gameObject()->SetActive(false);
    // Although made after the blocker, the button goes into the safe area and so still lies
    // beneath it.
    BuildUnlockButton(safe, blocker);
    return panel;
}

} // namespace

// Without a canvas it logs a warning and builds nothing.
void BuildCollectionScreen() {
    Canvas* canvas = Runtime::FindObjectOfType<Canvas>();
    if (!canvas) {
        Log::Warning("CollectionScene", "no canvas to put the collection screen on");
        return;
    }
    // The new panel is the canvas's last child and so on top. Taking the balance's index pushes
    // the balance one place up: with the balance at 3, the panel becomes 3 and the balance 4. An
    // inactive balance is found too, but indices compare only between siblings, so one with
    // another parent leaves the panel on top.
    Transform* panel = BuildPanel(canvas->transform())->transform();
    // Under the balance, which stays in sight while the screen asks for currency.
    if (auto* balance = Runtime::FindObjectOfType<CurrencyPanel>(true))
        if (balance->transform()->parent() == canvas->transform())
            panel->SetSiblingIndex(balance->transform()->GetSiblingIndex());
}

} // namespace stilt
