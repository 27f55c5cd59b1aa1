#pragma once
// Draws the UI: every enabled root canvas back to front, and inside each its graphics in draw
// order, as screen-space quads and text through the pipeline's UI hook. Works with any backend
// (it emits UiQuad / UiText only), so it holds no GL.
//
// - Image: a quad of its rect tinted by its colour, with its texture, or else the sprite name for
//   the backend to find a texture by (an empty name or one without a texture draws a plain colour
//   rect). Horizontal and
//   vertical fills cut the rect (and its uvs); Radial360 draws the pie slice, clockwise from the
//   fill origin (0 bottom, 1 right, 2 top, 3 left). Sliced sprites draw as simple ones.
// - Text: its string in its rect at the resolved font size times the canvas scale.
// - Alpha is the colour's times the canvas groups' above; masks clip (the backend scissors);
//   a Mask with showMaskGraphic off hides its own graphic. A rotated rect (or one under a rotated
//   rect) turns about its pivot in the screen plane.
//
// Its owner registers it: `pipeline.AddUiSource(&source)`.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/UiRenderSource.h"

namespace engine {

class Canvas;
class Graphic;
class Image;
class Text;
class UiDrawContext;
struct UiQuad;
struct UiState;

class CanvasRenderSource : public UiRenderSource {
public:
    void RenderUi(UiDrawContext& draw) override;

private:
    struct SpriteName {
        std::string name;
        int id = 0;
    };

    void DrawImage(UiDrawContext& draw, const Image& image, const UiState& state);
    void DrawText(UiDrawContext& draw, const Text& text, const UiState& state);
    // A pie slice of `amount` of a full turn; textures are not mapped along the slice.
    void DrawRadial(UiDrawContext& draw, const Graphic& graphic, const UiState& state, UiQuad& quad,
                    const Rect& rect, float amount, int origin);
    int SpriteId(const Image& image);
    // Turns the quad by the rotations of the graphic's object and the rects above it.
    void Rotate(const Graphic& graphic, const UiState& state, UiQuad& quad) const;

    std::vector<Canvas*> canvases;
    std::vector<Graphic*> graphics;
    std::unordered_map<std::uint64_t, SpriteName> sprites;
};

} // namespace engine
