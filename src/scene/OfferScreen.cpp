/*
 * Builds the pieces that the end-of-level offer panels put together: the dimming layer, a raised
 * button, the ad tag and a text link. The two button builders return the button with a CanvasGroup
 * on the same object, so one choice can fade in or stop taking touches while its neighbours stay
 * as they are.
 */
#include "src/scene/OfferScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/scene/UiPalette.h"
#include "src/scene/UiSprites.h"

namespace stilt {
namespace {

using namespace engine;
using F = UiFactory;

constexpr Vector2 Bottom{0.5f, 0};

} // namespace

void OfferScreen::AddBackdrop(const UiFactory::PanelContent& content) {
    RectTransform* backdrop = F::Stretch("Backdrop", content.group->transform());
    // The safe area exists before the backdrop is added, so without this move the backdrop would
    // be drawn over the card and take its touches.
    backdrop->transform()->SetSiblingIndex(0);
    F::AddImage(backdrop, nullptr, palette::Night)->raycastTarget = true;
}

OfferScreen::GroupedButton OfferScreen::AddGroupedButton(const char* name, Transform* parent,
                                                         Vector2 position, Vector2 size, Color color,
                                                         const char* key, int fontSize) {
    RectTransform* rect = F::Place(name, parent, Bottom, position, size);
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // A button 230 high gets corners of 92, one 170 high gets 68.
    Button* button = F::AddButton(rect, UiSprites::RoundedRect(w, h, static_cast<int>(size.y * 0.4f), true),
                                  color, key, fontSize);
    return {rect->gameObject()->AddComponent<CanvasGroup>(), button};
}

void OfferScreen::AddAdBadge(Transform* button, Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform* badge = F::Place("AdBadge", button, anchor, position, size);
    F::AddImage(badge, UiSprites::Pill(static_cast<int>(size.x), static_cast<int>(size.y)), palette::Sun);
    F::AddLocalizedLabel(F::Stretch("Label", badge->transform()), "AdBadge", 34, palette::Ink);
}

void OfferScreen::LeadWithAdBadge(Button& button) {
    Transform* face = button.transform();
    AddAdBadge(face, {0, 0.5f}, {36, 12}, {150, 76});
    // The tag starts at 36 and is 150 wide, so it ends at 186; moving the label's left edge to 200
    // leaves a gap of 14.
    if (auto* label = face->Find("Label")->GetComponent<RectTransform>()) {
        label->SetOffsetMin({200, label->offsetMin().y});
        label->SetOffsetMax({-30, 0});
    }
}

OfferScreen::GroupedButton OfferScreen::AddDeclineLink(const char* name, const char* key, Transform* parent) {
    RectTransform* rect = F::Place(name, parent, Bottom, {0, 200}, {640, 110});
    // The link has no image, so its text has to catch the touch.
    F::AddLocalizedLabel(rect, key, 50, Color{1, 1, 1, 0.85f})->raycastTarget = true;
    return {rect->gameObject()->AddComponent<CanvasGroup>(), rect->gameObject()->AddComponent<Button>()};
}

} // namespace stilt
