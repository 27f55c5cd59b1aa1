#pragma once
// The rectangle of a UI object, placed inside its parent's rectangle by anchors, a pivot, an
// anchored position and a size delta. The object's Transform stays the hierarchy; the parent rect
// is the nearest RectTransform above (plain transforms in between are ignored). A root rect with a
// Canvas fills the screen at the canvas scale; a root rect without one lays out against the
// screen in pixels.
//
// The object's local scale scales the rect (and its children) around the pivot; rotation and the
// Transform's position are not part of the layout. The screen rect is cached and recomputed only
// after something that feeds it changed: this rect, a rect above it, a local scale, the parent,
// the screen size or the canvas scale.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform();
    ~RectTransform() override;

    Vector2 anchorMin() const { return anchorMinValue; }
    Vector2 anchorMax() const { return anchorMaxValue; }
    Vector2 pivot() const { return pivotValue; }
    Vector2 anchoredPosition() const { return anchoredPositionValue; }
    Vector2 sizeDelta() const { return sizeDeltaValue; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);

    // Edges relative to the anchor corners (lower-left and upper-right), the usual way to inset a
    // stretched rect.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // Makes the rect `size` long on one axis, whatever the anchors spread over.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // In the rect's own units (canvas units), relative to the pivot, without its own scale.
    Rect rect() const;
    // On screen, in pixels, y up from the bottom-left.
    Rect GetWorldRect() const;
    // Pixels per local unit, including the canvas scale and every local scale above.
    Vector2 worldScale() const;
    // Where the pivot is on screen, in pixels; setting it moves the anchored position.
    Vector2 screenPivot() const;
    void SetScreenPivot(Vector2 pixels);
    // A screen point in this rect's local units, relative to the pivot; false if the rect is
    // scaled to nothing.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const { return GetWorldRect().Contains(screenPoint); }

    // The rect this one is laid out in; nullptr for a root.
    RectTransform* parentRect() const;
    // The canvas of the root rect above (or of this one), or nullptr when the root has none.
    Canvas* layoutCanvas() const;
    // Grows each time the screen rect is recomputed; a renderer can compare it to skip rebuilds.
    std::uint32_t layoutVersion() const;

    // While a pass is open nothing may change the UI (no game code runs): each rect is checked
    // once and then trusted, so a walk over every graphic (a hit test, a draw) checks each rect
    // above them once instead of once per graphic below it. Passes nest.
    class LayoutPass {
    public:
        LayoutPass() {
            if (passDepth++ == 0) ++passId;
        }
        ~LayoutPass() { --passDepth; }
        LayoutPass(const LayoutPass&) = delete;
        LayoutPass& operator=(const LayoutPass&) = delete;
    };

    // Internal: a RectTransform, a Canvas or a CanvasScaler came or went, so every rect finds its
    // parent (and every canvas its scaler) again.
    static void MarkStructureChanged() { ++structureEpoch; }
    static std::uint64_t StructureEpoch() { return structureEpoch; }

private:
    static inline std::uint64_t structureEpoch = 0;
    static inline std::uint64_t passId = 0;
    static inline int passDepth = 0;

    void MarkDirty() { dirty = true; }
    void Refresh() const;
    void ResolveParent() const;
    void Recompute() const;

    Vector2 anchorMinValue{0.5f, 0.5f};
    Vector2 anchorMaxValue{0.5f, 0.5f};
    Vector2 pivotValue{0.5f, 0.5f};
    Vector2 anchoredPositionValue;
    Vector2 sizeDeltaValue{100, 100};

    // Cache of the computed layout and what it was computed from.
    mutable bool dirty = true;
    mutable std::uint64_t checkedInPass = 0;
    mutable Ref<RectTransform> parent;
    mutable Ref<Canvas> rootCanvas; // set when this is a root rect with a Canvas
    mutable std::uint64_t seenStructure = ~0ull;
    mutable std::uint32_t seenStamp = 0;
    mutable std::uint32_t seenParentVersion = 0;
    mutable Vector2 seenScreen;
    mutable float seenScale = 0;
    mutable std::uint32_t version = 0;
    mutable Rect localRect;
    mutable Rect screenRect;
    mutable Vector2 scale{1, 1};
    mutable Vector2 pivotOnScreen;
};

} // namespace engine
