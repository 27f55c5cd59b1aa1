#pragma once
// The parts the end-of-level offers share (the revive offer, the level summary, the reward): the
// panel over the dimmed run, buttons each on a group of their own, the "AD" tag and the late
// decline link. One place builds them, so the three screens keep one look and one behaviour.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "src/scene/UiFactory.h"

namespace engine {
class Button;
class CanvasGroup;
} // namespace engine

namespace stilt {

class OfferScreen {
public:
    // A button with the group that scales or fades it in and decides whether it takes touches.
    struct GroupedButton {
        engine::CanvasGroup* group;
        engine::Button* button;
    };

    // The panel T (a Panel) over the whole canvas, with its content group and, first under it, a
    // backdrop that dims the run (under the notch too) and takes the touches meant for it.
    template <class T>
    static T* BuildPanel(const char* name, engine::Transform* canvas, engine::Transform*& safe) {
        engine::RectTransform* root = UiFactory::Stretch(name, canvas);
        UiFactory::PanelContent content = UiFactory::AddContent(root->gameObject());
        T* panel = root->gameObject()->AddComponent<T>();
        panel->content = content.group;
        AddBackdrop(content);
        safe = content.safe;
        return panel;
    }

    // A raised button at the bottom of `parent`, its corners rounded to 0.4 of its height.
    static GroupedButton AddGroupedButton(const char* name, engine::Transform* parent,
                                          engine::Vector2 position, engine::Vector2 size, engine::Color color,
                                          const char* key, int fontSize);
    // The small yellow tag in a corner of a button that plays an advertisement.
    static void AddAdBadge(engine::Transform* button, engine::Vector2 anchor, engine::Vector2 position,
                           engine::Vector2 size);
    // The tag leads on the button's left, the offer's label follows it.
    static void LeadWithAdBadge(engine::Button& button);
    // The late decline: a plain text link near the bottom, no button shape, so it never competes
    // with the offer.
    static GroupedButton AddDeclineLink(const char* name, const char* key, engine::Transform* parent);

private:
    static void AddBackdrop(const UiFactory::PanelContent& content);
};

} // namespace stilt
