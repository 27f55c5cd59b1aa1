/*
 * Screens are built here in two steps: a rect is created as a child object, by Place or Stretch,
 * and is then given an image, text or button on that same object. AddButton joins these steps,
 * painting the rect itself and hanging a stretched label below it. No state is kept between calls,
 * so each result depends on its arguments alone.
 */
#include "src/scene/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/localization/LocalizeText.h"
#include "src/ui/panels/SafeArea.h"

namespace stilt {

using namespace engine;

RectTransform* UiFactory::Place(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                                Vector2 size) {
    auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    // Both anchors and the pivot share one point, so the size delta is the full size and the
    // position runs from the parent's point to the same point of the rect: anchor {1, 1} with
    // position {-40, -40} leaves 40 units to the parent's top and right edges.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

RectTransform* UiFactory::Stretch(const std::string& name, Transform* parent) {
    auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

Image* UiFactory::AddImage(RectTransform* rect, Texture* texture, Color color) {
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->texture = texture;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

Text* UiFactory::AddLabel(RectTransform* rect, const std::string& value, int fontSize, Color color,
                          TextAnchor alignment, bool wrap) {
    auto* text = rect->gameObject()->AddComponent<Text>();
    text->text = value;
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = alignment;
    text->raycastTarget = false;
    // Translations run longer than the authored text: a label shrinks to fit rather than spill.
    text->bestFit = true;
    text->resizeTextMaxSize = fontSize;
    // Integer division: a size of 45 may shrink to 22.
    text->resizeTextMinSize = fontSize / 2;
    if (wrap) text->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
    return text;
}

Text* UiFactory::AddLocalizedLabel(RectTransform* rect, const std::string& key, int fontSize, Color color,
                                   TextAnchor alignment, bool wrap) {
    Text* text = AddLabel(rect, key, fontSize, color, alignment, wrap);
    rect->gameObject()->AddComponent<LocalizeText>();
    return text;
}

Button* UiFactory::AddButton(RectTransform* rect, Texture* texture, Color color, const std::string& label,
                             int fontSize, Color labelColor) {
    // AddImage turns pointer hits off, so the button's face has to turn them back on.
    AddImage(rect, texture, color)->raycastTarget = true;
    auto* button = rect->gameObject()->AddComponent<Button>();
    if (!label.empty()) {
        // The label sits on the face, above the darker lip of a raised button.
        RectTransform* labelRect = Stretch("Label", rect->transform());
        // Matches the lip of UiSprites::RoundedRect, a tenth of the height: 200 units high lifts
        // the label's bottom edge by 20. The height is read from the size delta, so it is zero for
        // a rect from Stretch.
        labelRect->SetOffsetMin({0, rect->sizeDelta().y * 0.1f});
        AddLocalizedLabel(labelRect, label, fontSize, labelColor);
    }
    return button;
}

UiFactory::PanelContent UiFactory::AddContent(GameObject* panel) {
    RectTransform* content = Stretch("Content", panel->transform());
    auto* group = content->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* safe = Stretch("SafeArea", content->transform());
    safe->gameObject()->AddComponent<SafeArea>();
    return {group, safe->transform()};
}

Color UiFactory::Hex(const char* hex) {
    // A string that FromHex can't parse gives white instead of an error.
    return Color::FromHex(hex).value_or(Color::White());
}

} // namespace stilt
