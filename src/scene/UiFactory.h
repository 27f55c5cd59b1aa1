#pragma once
// Small builders for the screens: rects placed by anchors, labels, images and buttons, in canvas
// units of the 1080 x 1920 portrait reference. Labels hold localization keys as authored text and
// take no pointer hits; only buttons do.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextAnchor.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Texture;
class Transform;
} // namespace engine

namespace stilt {

class UiFactory {
public:
    // Anchored at `anchor` of the parent (and pivoted there), moved by `position`, of `size`.
    static engine::RectTransform* Place(const std::string& name, engine::Transform* parent,
                                        engine::Vector2 anchor, engine::Vector2 position,
                                        engine::Vector2 size);
    // Covering the whole parent.
    static engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent);

    static engine::Image* AddImage(engine::RectTransform* rect, engine::Texture* texture,
                                   engine::Color color);
    // A label filling `rect` whose text is a localization key, translated by a LocalizeText;
    // wrapped when `wrap`.
    static engine::Text* AddLocalizedLabel(engine::RectTransform* rect, const std::string& key, int fontSize,
                                           engine::Color color,
                                           engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                                           bool wrap = false);
    // A label that shows its text as it is (numbers, the game's name).
    static engine::Text* AddLabel(engine::RectTransform* rect, const std::string& text, int fontSize,
                                  engine::Color color,
                                  engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                                  bool wrap = false);
    // A button drawn by an image of `texture` in `color`, with a centred label when `label` is set.
    static engine::Button* AddButton(engine::RectTransform* rect, engine::Texture* texture,
                                     engine::Color color, const std::string& label = {}, int fontSize = 0,
                                     engine::Color labelColor = engine::Color::White());
    // The panel's content group, covering the panel, with a SafeArea rect inside for the layout.
    struct PanelContent {
        engine::CanvasGroup* group;
        engine::Transform* safe;
    };
    static PanelContent AddContent(engine::GameObject* panel);

    static engine::Color Hex(const char* hex);
};

} // namespace stilt
