#pragma once
// A text label in the world (floating scores, signs). It faces along its object's forward axis
// like a quad; the backend lays the glyphs out with its label font, the one TextMetrics measures
// the bounds with. Drawn with the transparent geometry; without a material the backend's own text
// material is used.
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class TextMesh : public Renderer {
public:
    // Without a label font installed, glyph cells are assumed this wide relative to the line
    // height, for bounds and culling.
    static constexpr float CellAspect = 0.6f;
    // The font size at which one line is characterSize high.
    static constexpr int NativeFontSize = 40;

    std::string text;
    Color color = Color::White();
    // World height of one line of text at the native font size.
    float characterSize = 1;
    // Scales the text by fontSize / NativeFontSize; 0 (or less): the native size.
    int fontSize = 0;
    TextAnchor anchor = TextAnchor::UpperLeft;

    Bounds bounds() const override;
    void DrawSelf(RenderBackend& backend, const CameraState& camera, RenderStats& stats) override;
    bool NeedsMaterial() const override { return false; }
    bool CanDraw() const override { return !text.empty(); }
    int DefaultRenderQueue() const override { return RenderQueue::Transparent; }

    // The label's box in its object's local space (x right, y up), from the anchor.
    Bounds LocalBounds() const;
    // World height of one line: characterSize at the font size.
    float LineHeight() const;
};

} // namespace engine
