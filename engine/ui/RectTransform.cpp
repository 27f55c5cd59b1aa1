/*
 * Computes where a UI rect lies on screen, on demand. Setters store a value and mark this rect
 * dirty; getters call `Refresh`, which brings the parents up to date first and runs `Recompute`
 * when an input differs from the one last seen. A changed rect does not notify its children: its
 * version grows, and a child compares that with the version it last used. A shared structure
 * counter tells rects to look up their parent and canvas again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// A zero divisor yields 0 on that axis instead of an infinity or NaN, since a scale may be zero.
Vector2 SafeDivide(Vector2 a, Vector2 b) {
    return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0};
}

} // namespace

RectTransform::RectTransform() {
    // A new rect can become the nearest parent of rects already below it, so cached parents are no
    // longer valid.
    MarkStructureChanged();
}
RectTransform::~RectTransform() {
    MarkStructureChanged();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    anchorMinValue = value;
    MarkDirty();
}
void RectTransform::SetAnchorMax(Vector2 value) {
    anchorMaxValue = value;
    MarkDirty();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMinValue = min;
    anchorMaxValue = max;
    MarkDirty();
}
void RectTransform::SetPivot(Vector2 value) {
    pivotValue = value;
    MarkDirty();
}
void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchoredPositionValue = value;
    MarkDirty();
}
void RectTransform::SetSizeDelta(Vector2 value) {
    sizeDeltaValue = value;
    MarkDirty();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPositionValue - Vector2::Scale(sizeDeltaValue, pivotValue);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPositionValue + Vector2::Scale(sizeDeltaValue, Vector2::One() - pivotValue);
}

// Moving one edge resizes the rect and shifts the pivot so that the other edge stays put.
void RectTransform::SetOffsetMin(Vector2 value) {
    // The shift is taken before the fields change, because `offsetMin` is derived from them. With
    // pivot 0.5, size 100 and position 0, moving the low edge from -50 to -30 gives size 80 and
    // position 10, and the high edge stays at 10 + 40 = 50.
    Vector2 shift = value - offsetMin();
    sizeDeltaValue -= shift;
    anchoredPositionValue += Vector2::Scale(shift, Vector2::One() - pivotValue);
    MarkDirty();
}
void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 shift = value - offsetMax();
    sizeDeltaValue += shift;
    anchoredPositionValue += Vector2::Scale(shift, pivotValue);
    MarkDirty();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // The parent's cached size is read directly below, so it must be current first.
    Refresh();
    int i = static_cast<int>(axis);
    Vector2 parentSize = Screen::size();
    if (RectTransform* p = parent.get()) parentSize = p->localRect.size();
    // Under a parent 800 wide, anchors 0 and 1 already span 800, so a size of 300 needs a delta of
    // -500. With equal anchors the delta is the size itself.
    sizeDeltaValue[i] = size - parentSize[i] * (anchorMaxValue[i] - anchorMinValue[i]);
    MarkDirty();
}

Rect RectTransform::rect() const {
    Refresh();
    return localRect;
}
Rect RectTransform::GetWorldRect() const {
    Refresh();
    return screenRect;
}
Vector2 RectTransform::worldScale() const {
    Refresh();
    return scale;
}
Vector2 RectTransform::screenPivot() const {
    Refresh();
    return pivotOnScreen;
}

void RectTransform::SetScreenPivot(Vector2 pixels) {
    Refresh();
    if (rootCanvas) return; // a root canvas always covers the screen
    Vector2 parentScale = Vector2::One();
    if (RectTransform* p = parent.get()) parentScale = p->scale;
    // The anchored position is in the parent's units: under a parent scale of 2, a move of 40
    // pixels adds 20. An axis whose parent scale is zero stays unchanged.
    anchoredPositionValue += SafeDivide(pixels - pivotOnScreen, parentScale);
    MarkDirty();
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const {
    Refresh();
    // A zero scale on either axis cannot be inverted; `local` is then left untouched.
    if (scale.x == 0 || scale.y == 0) return false;
    local = SafeDivide(screenPoint - pivotOnScreen, scale);
    return true;
}

RectTransform* RectTransform::parentRect() const {
    Refresh();
    return parent.get();
}

Canvas* RectTransform::layoutCanvas() const {
    Refresh(); // brings every rect above up to date, parents included
    const RectTransform* root = this;
    while (RectTransform* p = root->parent.get())
        root = p;
    return root->rootCanvas.get();
}

std::uint32_t RectTransform::layoutVersion() const {
    Refresh();
    return version;
}

// Takes the nearest rect above as parent and looks for a canvas only on a root, so a canvas on a
// nested rect does not affect its layout. Marks the rect dirty because the new parent may have the
// same version number as the old one.
void RectTransform::ResolveParent() const {
    parent = nullptr;
    rootCanvas = nullptr;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) {
            parent = rt;
            break;
        }
    if (!parent) rootCanvas = gameObject()->GetComponent<Canvas>();
    seenStructure = structureEpoch;
    dirty = true;
}

// Validation walks up to the root comparing counters; only a rect whose inputs changed (or whose
// parent was recomputed) does the arithmetic again.
void RectTransform::Refresh() const {
    if (passDepth > 0) {
        if (checkedInPass == passId) return;
        checkedInPass = passId;
    }
    const Transform* t = transform();
    // A changed stamp can mean a new parent as well as a new local scale, so the parent is looked
    // up again in both cases.
    if (seenStructure != structureEpoch || t->ChangeStamp() != seenStamp) ResolveParent();
    if (RectTransform* p = parent.get()) {
        // The parent must refresh before the comparison, since its version only grows when it
        // recomputes. This carries a change at the root down to this rect.
        p->Refresh();
        if (p->version != seenParentVersion) dirty = true;
    } else if (Canvas* canvas = rootCanvas.get()) {
        if (canvas->scaleFactor() != seenScale || Screen::size() != seenScreen) dirty = true;
    } else if (Screen::size() != seenScreen) {
        dirty = true;
    }
    if (dirty) Recompute();
}

void RectTransform::Recompute() const {
    const Transform* t = transform();
    Vector2 screen = Screen::size();
    if (Canvas* canvas = rootCanvas.get()) {
        float s = canvas->scaleFactor();
        // A 1920 by 1080 screen at scale 2 gives a rect of 960 by 540 units. A scale of zero or
        // less is replaced by 1 for this division only.
        Vector2 size = screen / (s > 0 ? s : 1.0f);
        localRect = {-pivotValue.x * size.x, -pivotValue.y * size.y, size.x, size.y};
        scale = {s, s};
        pivotOnScreen = Vector2::Scale(screen, pivotValue);
        screenRect = {0, 0, screen.x, screen.y};
        seenScale = s;
        seenScreen = screen;
    } else {
        Rect parentLocal{0, 0, screen.x, screen.y};
        Vector2 parentScale = Vector2::One(), parentPivot = Vector2::Zero();
        if (RectTransform* p = parent.get()) {
            parentLocal = p->localRect;
            parentScale = p->scale;
            parentPivot = p->pivotOnScreen;
            seenParentVersion = p->version;
        } else {
            seenScreen = screen;
        }
        // Example: the parent is that 960 by 540 canvas with a centred pivot, and this rect has
        // centred anchors and pivot, size 100, own scale 1 and position (10, 0). Both anchors land
        // on (0, 0), the pivot on screen is (960 + 2 * 10, 540) = (980, 540), and the rect covers
        // x from 880 to 1080.
        Vector2 anchorLow = parentLocal.min() + Vector2::Scale(parentLocal.size(), anchorMinValue);
        Vector2 anchorHigh = parentLocal.min() + Vector2::Scale(parentLocal.size(), anchorMaxValue);
        Vector2 size = anchorHigh - anchorLow + sizeDeltaValue;
        Vector2 pivotInParent =
            anchorLow + Vector2::Scale(anchorHigh - anchorLow, pivotValue) + anchoredPositionValue;
        localRect = {-pivotValue.x * size.x, -pivotValue.y * size.y, size.x, size.y};
        Vector3 own = t->localScale();
        scale = Vector2::Scale(parentScale, {own.x, own.y});
        pivotOnScreen = parentPivot + Vector2::Scale(parentScale, pivotInParent);
        Vector2 low = pivotOnScreen + Vector2::Scale(scale, localRect.min());
        Vector2 high = pivotOnScreen + Vector2::Scale(scale, localRect.max());
        // A mirrored rect still covers the same pixels; a rect of negative size covers none.
        if (scale.x < 0) std::swap(low.x, high.x);
        if (scale.y < 0) std::swap(low.y, high.y);
        screenRect = Rect::MinMaxRect(low.x, low.y, high.x, high.y);
    }
    // Reading the world matrix leaves this branch of the hierarchy clean, so any later change
    // above is sure to reach this transform's change stamp.
    t->localToWorldMatrix();
    seenStamp = t->ChangeStamp();
    // Children and renderers detect the new layout by this number.
    ++version;
    dirty = false;
}

} // namespace engine
