/*
 * Climbs once from an object to its root and folds the components it meets into one UiState.
 * Canvas groups multiply alpha and can only turn flags off, masks shrink the clip rect, and each
 * canvas replaces the one below it, so the outermost is left at the end.
 */
#include "engine/ui/UiState.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    // Spans 0 to 10 and 20 to 30 give a minimum of 20 and a maximum of 10; the maximum is then
    // raised to 20, leaving zero width.
    float xMin = Mathf::Max(a.xMin(), b.xMin()), yMin = Mathf::Max(a.yMin(), b.yMin());
    float xMax = Mathf::Min(a.xMax(), b.xMax()), yMax = Mathf::Min(a.yMax(), b.yMax());
    // Disjoint rects leave an empty rect that contains nothing.
    return Rect::MinMaxRect(xMin, yMin, Mathf::Max(xMin, xMax), Mathf::Max(yMin, yMax));
}

} // namespace

UiState UiState::Of(const GameObject& object) {
    UiState state;
    bool groupsApply = true;
    bool underDisabledCanvas = false;
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        const GameObject& node = *t->gameObject();
        for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
            Component* c = node.ComponentAt(i);
            if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                if (!groupsApply || !group->enabled()) continue;
                // Nested groups at 0.5 and 0.5 give 0.25.
                state.alpha *= group->alpha;
                state.interactable = state.interactable && group->interactable;
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
                // Set after this group's own values are applied, so it still counts itself. Masks
                // and canvases further up keep counting.
                if (group->ignoreParentGroups) groupsApply = false;
            } else if (auto* mask = dynamic_cast<Mask*>(c)) {
                if (!mask->isActiveAndEnabled()) continue;
                RectTransform* rt = mask->rectTransform();
                if (!rt) continue;
                state.clipRect =
                    state.clipped ? Intersect(state.clipRect, rt->GetWorldRect()) : rt->GetWorldRect();
                state.clipped = true;
            } else if (auto* canvas = dynamic_cast<Canvas*>(c)) {
                if (!canvas->isActiveAndEnabled()) underDisabledCanvas = true;
                state.rootCanvas = canvas;
            }
        }
    }
    // One disabled canvas anywhere on the path is enough, even when the outermost one is enabled.
    if (underDisabledCanvas) state.rootCanvas = nullptr;
    return state;
}

} // namespace engine
