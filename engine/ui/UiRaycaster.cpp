#include "engine/ui/UiRaycaster.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiState.h"

namespace engine {

namespace {

// Kept between calls so that comparing draw order does not allocate.
std::vector<const Transform*>& ChainA() {
    static std::vector<const Transform*> chain;
    return chain;
}
std::vector<const Transform*>& ChainB() {
    static std::vector<const Transform*> chain;
    return chain;
}

void FillChain(const Transform* from, std::vector<const Transform*>& out) {
    out.clear();
    for (const Transform* t = from; t; t = t->parent())
        out.push_back(t);
}

std::size_t ComponentIndex(const Component& c) {
    const GameObject& owner = *c.gameObject();
    for (std::size_t i = 0; i < owner.ComponentCount(); ++i)
        if (owner.ComponentAt(i) == &c) return i;
    return 0;
}

// Depth-first draw order: a node before its children, children in sibling order.
bool HierarchyAbove(const Component& a, const Component& b) {
    auto& chainA = ChainA();
    auto& chainB = ChainB();
    FillChain(a.transform(), chainA);
    FillChain(b.transform(), chainB);
    std::size_t i = chainA.size(), j = chainB.size();
    while (i > 0 && j > 0 && chainA[i - 1] == chainB[j - 1])
        --i, --j;
    if (i == 0 && j == 0) return ComponentIndex(a) > ComponentIndex(b);
    if (i == 0) return false; // a's object is an ancestor of b's
    if (j == 0) return true;
    const Transform* branchA = chainA[i - 1];
    const Transform* branchB = chainB[j - 1];
    if (branchA->parent() != branchB->parent() || !branchA->parent())
        return branchA->gameObject()->GetInstanceID() > branchB->gameObject()->GetInstanceID();
    return branchA->GetSiblingIndex() > branchB->GetSiblingIndex();
}

} // namespace

bool UiRaycaster::DrawsAbove(const Graphic& a, const Canvas& aCanvas, const Graphic& b,
                             const Canvas& bCanvas) {
    if (&aCanvas != &bCanvas) return Canvas::DrawsAbove(aCanvas, bCanvas);
    return HierarchyAbove(a, b);
}

Graphic* UiRaycaster::RaycastTopGraphic(Vector2 screenPoint) {
    RectTransform::LayoutPass pass;
    Graphic* best = nullptr;
    Canvas* bestCanvas = nullptr;
    const auto& graphics = Graphic::ActiveGraphics();
    // Newest first: what was made last tends to be on top, so the graphics below are then
    // turned away by the cheap order check before the walk up their parents.
    for (std::size_t i = graphics.size(); i-- > 0;) {
        Graphic* graphic = graphics[i];
        if (!graphic->raycastTarget) continue;
        RectTransform* rt = graphic->rectTransform();
        if (!rt || !rt->ContainsScreenPoint(screenPoint)) continue;
        if (best)
            if (Canvas* canvas = rt->layoutCanvas();
                canvas && !DrawsAbove(*graphic, *canvas, *best, *bestCanvas))
                continue;
        UiState state = UiState::Of(*graphic->gameObject());
        if (!state.rootCanvas || !state.blocksRaycasts || !state.Accepts(screenPoint)) continue;
        if (!best || DrawsAbove(*graphic, *state.rootCanvas, *best, *bestCanvas)) {
            best = graphic;
            bestCanvas = state.rootCanvas;
        }
    }
    return best;
}

GameObject* UiRaycaster::RaycastTop(Vector2 screenPoint) {
    Graphic* graphic = RaycastTopGraphic(screenPoint);
    return graphic ? graphic->gameObject() : nullptr;
}

} // namespace engine
