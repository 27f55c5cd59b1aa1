/*
 * Keeps the static list of enabled canvases and works out what they draw and in which order.
 * OnEnable and OnDisable maintain the list, GetSortedRootCanvases filters and sorts it, and
 * CollectGraphics walks one canvas's hierarchy depth first. Creating or destroying a canvas marks
 * the RectTransform structure as changed, and scaleFactor relies on that structure's epoch to know
 * when its cached scaler is stale.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

void CollectInto(const Transform& node, std::vector<Graphic*>& out, bool isStart) {
    const GameObject& object = *node.gameObject();
    if (!object.activeInHierarchy()) return;
    // Only canvases below the starting one are tested, so the canvas that was asked is collected
    // even when it is disabled itself.
    if (!isStart)
        if (auto* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* graphic = dynamic_cast<Graphic*>(object.ComponentAt(i));
            graphic && graphic->isActiveAndEnabled())
            out.push_back(graphic);
    for (std::size_t i = 0; i < node.childCount(); ++i)
        CollectInto(*node.GetChild(i), out, false);
}

} // namespace

// Whether an object's rect is a root depends on the canvas being there.
Canvas::Canvas() {
    RectTransform::MarkStructureChanged();
}
Canvas::~Canvas() {
    std::erase(active, this);
    RectTransform::MarkStructureChanged();
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    active.push_back(this);
}
void Canvas::OnDisable() {
    std::erase(active, this);
}

float Canvas::scaleFactor() const {
    // The lookup is repeated only after the epoch moves, so a canvas without a scaler does not
    // search on each call either.
    if (scalerEpoch != RectTransform::StructureEpoch()) {
        scaler = GetComponent<CanvasScaler>();
        scalerEpoch = RectTransform::StructureEpoch();
    }
    CanvasScaler* s = scaler.get();
    if (!s || !s->enabled()) return 1.0f;
    return s->ScaleFactorFor(Screen::size());
}

bool Canvas::isRootCanvas() const {
    RectTransform* rt = rectTransform();
    return !rt || !rt->parentRect();
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Does not stop at the first canvas found: the last one met on the way up is the outermost.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* above = t->gameObject()->GetComponent<Canvas>()) root = above;
    return const_cast<Canvas*>(root);
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    CollectInto(*transform(), out, true);
}

bool Canvas::DrawsAbove(const Canvas& a, const Canvas& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.GetInstanceID() > b.GetInstanceID();
}

void Canvas::GetSortedRootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : active)
        if (canvas->isRootCanvas()) out.push_back(canvas);
    // The swapped arguments put the topmost canvas last: sorting orders 5, 0, 2 come out as 0, 2,
    // 5.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return DrawsAbove(*b, *a); });
}

} // namespace engine
