/*
 * Turns the sorted root canvases into quads and text for a UiDrawContext. RenderUi collects each
 * canvas's graphics, resolves the inherited state of each one (alpha, clip, root canvas) and hands
 * it to DrawImage or DrawText. Images are cut to their fill, or split into triangles by
 * DrawRadial, and their corners are then turned by Rotate just before drawing. The canvas and
 * graphic vectors are members so that their storage is reused from one call to the next, and
 * sprite name ids are cached per image.
 */
#include "engine/ui/CanvasRenderSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/UiDrawContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiState.h"

namespace engine {
namespace {

constexpr float TwoPi = 2.0f * Mathf::PI;

void SetCorners(UiQuad& quad, const Rect& r) {
    quad.corners[0] = {r.xMin(), r.yMin()};
    quad.corners[1] = {r.xMin(), r.yMax()};
    quad.corners[2] = {r.xMax(), r.yMax()};
    quad.corners[3] = {r.xMax(), r.yMin()};
}

// Clockwise angle (screen, y up) from `from` to `to`, in [0, 2pi).
float ClockwiseAngle(Vector2 from, Vector2 to) {
    // atan2 of cross and dot gives the counterclockwise angle, hence the sign flip. From (0, -1)
    // to (-1, 0) the cross is -1 and the dot 0, which gives a quarter turn; to (1, 0) it gives
    // minus a quarter, wrapped to three quarters.
    float counter = std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y);
    float angle = -counter;
    return angle < 0 ? angle + TwoPi : angle;
}

} // namespace

void CanvasRenderSource::RenderUi(UiDrawContext& draw) {
    // Lives until the function returns, so it spans every rect query made below.
    RectTransform::LayoutPass pass;
    Canvas::GetSortedRootCanvases(canvases);
    // Counts all collected graphics, even those skipped later. It sets the size at which the
    // sprite cache is emptied: with 100 graphics, once it holds more than 264 names. Emptying it
    // only costs fresh id lookups.
    std::size_t drawn = 0;
    for (Canvas* canvas : canvases) {
        graphics.clear();
        canvas->CollectGraphics(graphics);
        drawn += graphics.size();
        for (Graphic* graphic : graphics) {
            UiState state = UiState::Of(*graphic->gameObject());
            if (!state.rootCanvas || graphic->color.a * state.alpha <= 0.0f) continue;
            if (const Mask* mask = graphic->GetComponent<Mask>();
                mask && mask->enabled() && !mask->showMaskGraphic)
                continue;
            if (const auto* image = dynamic_cast<const Image*>(graphic))
                DrawImage(draw, *image, state);
            else if (const auto* text = dynamic_cast<const Text*>(graphic))
                DrawText(draw, *text, state);
        }
    }
    // Names of images that are gone are forgotten now and then.
    if (sprites.size() > 2 * drawn + 64) sprites.clear();
}

int CanvasRenderSource::SpriteId(const Image& image) {
    if (image.sprite.empty()) return 0;
    // A new entry starts with id 0, which forces the first lookup.
    SpriteName& entry = sprites[image.GetInstanceID()];
    // A string compare per frame; the id lookup only when the sprite changed.
    if (entry.id == 0 || entry.name != image.sprite) {
        entry.name = image.sprite;
        entry.id = Shader::PropertyToID(image.sprite);
    }
    return entry.id;
}

void CanvasRenderSource::DrawImage(UiDrawContext& draw, const Image& image, const UiState& state) {
    RectTransform* rt = image.rectTransform();
    if (!rt) return;
    UiQuad quad;
    quad.color = image.color;
    quad.color.a *= state.alpha;
    quad.texture = image.texture.get();
    // A texture set directly wins over the sprite name, which is then not even looked up.
    quad.textureNameId = quad.texture ? 0 : SpriteId(image);
    quad.clipped = state.clipped;
    quad.clip = state.clipRect;
    Rect full = image.ShapedRect();
    // The uvs below divide by this size, so an empty rect must leave here.
    if (full.width <= 0 || full.height <= 0) return;
    float amount = Mathf::Clamp01(image.fillAmount);
    if (image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360) {
        DrawRadial(draw, image, state, quad, full, amount, image.fillOrigin);
        return;
    }
    // For a rect 200 wide of which the left 50 are shown, u starts at 0 and spans 50 / 200 = 0.25.
    Rect shown = image.FilledRect();
    if (shown.width <= 0 || shown.height <= 0) return;
    // The texture is cut with the rect, not squeezed into it.
    quad.uv = Rect{(shown.x - full.x) / full.width, (shown.y - full.y) / full.height,
                   shown.width / full.width, shown.height / full.height};
    SetCorners(quad, shown);
    Rotate(image, state, quad);
    draw.DrawQuad(quad);
}

void CanvasRenderSource::DrawRadial(UiDrawContext& draw, const Graphic& graphic, const UiState& state,
                                    UiQuad& quad, const Rect& rect, float amount, int origin) {
    if (amount <= 0) return;
    quad.uv = Rect{0, 0, 1, 1};
    // A full turn needs no slicing and goes out as one ordinary quad.
    if (amount >= 1) {
        SetCorners(quad, rect);
        Rotate(graphic, state, quad);
        draw.DrawQuad(quad);
        return;
    }
    static constexpr Vector2 Starts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // An origin outside 0 to 3 is clamped, which keeps the table index valid.
    const Vector2 start = Starts[std::clamp(origin, 0, 3)];
    const Vector2 center = rect.center();
    const float hw = rect.width * 0.5f, hh = rect.height * 0.5f, sweep = amount * TwoPi;
    // Between two cuts the slice's outer edge is one straight side of the rect, so each piece is
    // an exact triangle (a quad with its last corner doubled).
    float cuts[6];
    // Six slots are enough: the start, at most four corners and the end of the sweep.
    int count = 0;
    cuts[count++] = 0;
    // Only corners strictly inside the sweep become cuts. For a square filled by half from the
    // bottom, the corners lie at 45, 135, 225 and 315 degrees, so the cuts are 0, 45, 135 and 180
    // and three triangles are drawn.
    for (Vector2 corner : {Vector2{-hw, -hh}, Vector2{-hw, hh}, Vector2{hw, hh}, Vector2{hw, -hh}})
        if (float a = ClockwiseAngle(start, corner); a > 0 && a < sweep) cuts[count++] = a;
    cuts[count++] = sweep;
    // Insertion sort: a handful of values.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j)
            std::swap(cuts[j], cuts[j - 1]);
    // Turns the start direction clockwise by the angle, then stretches it to the nearer of the
    // vertical and horizontal sides. A direction parallel to a side never meets it, so that
    // distance becomes huge and the other one wins.
    auto edgePoint = [&](float angle) {
        float c = std::cos(angle), s = std::sin(angle);
        Vector2 d{start.x * c + start.y * s, -start.x * s + start.y * c};
        float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
        float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
        float t = std::min(tx, ty);
        return Vector2{center.x + d.x * t, center.y + d.y * t};
    };
    for (int i = 0; i + 1 < count; ++i) {
        // Skips slivers, such as the one left when the sweep ends almost exactly on a corner.
        if (cuts[i + 1] - cuts[i] < 1e-6f) continue;
        Vector2 a = edgePoint(cuts[i]), b = edgePoint(cuts[i + 1]);
        quad.corners[0] = center;
        quad.corners[1] = a;
        quad.corners[2] = b;
        quad.corners[3] = b;
        Rotate(graphic, state, quad);
        draw.DrawQuad(quad);
    }
}

void CanvasRenderSource::DrawText(UiDrawContext& draw, const Text& text, const UiState& state) {
    RectTransform* rt = text.rectTransform();
    if (!rt || text.text.empty()) return;
    UiText t;
    t.text = text.DisplayedText();
    t.rect = rt->GetWorldRect();
    // The rect is already in world units, so the font size has to be scaled to match it.
    t.fontSize = static_cast<float>(text.ResolvedFontSize()) * rt->worldScale().y;
    t.lineSpacing = text.lineSpacing;
    t.color = text.color;
    t.color.a *= state.alpha;
    t.alignment = text.alignment;
    t.clipped = state.clipped;
    t.clip = state.clipRect;
    if (t.fontSize <= 0) return;
    draw.DrawText(t);
}

// Works from the graphic outwards, so each parent turns corners its children have already turned.
// Each step pivots on the rect that owns the rotation, not on the graphic's own.
void CanvasRenderSource::Rotate(const Graphic& graphic, const UiState& state, UiQuad& quad) const {
    const Transform* root = state.rootCanvas ? state.rootCanvas->transform() : nullptr;
    // The root canvas fills the screen; nothing from it up turns the UI.
    for (const Transform* t = graphic.transform(); t && t != root; t = t->parent()) {
        Quaternion q = t->localRotation();
        // A w near 1 or -1 means no rotation, since a quaternion and its negative turn alike.
        if (std::fabs(q.w) >= 0.999999f) continue;
        // The screen-plane part of the rotation: where it turns the x axis.
        Vector3 x = q * Vector3::Right();
        // Dividing by this length leaves a pure turn, so a tilt out of the screen plane does not
        // shrink the quad. If the x axis points straight along z there is no direction left, and
        // the rotation is skipped.
        float length = std::sqrt(x.x * x.x + x.y * x.y);
        RectTransform* rect = t->gameObject()->GetComponent<RectTransform>();
        if (length <= 1e-6f || !rect) continue;
        float c = x.x / length, s = x.y / length;
        Vector2 pivot = rect->screenPivot();
        for (Vector2& p : quad.corners) {
            Vector2 d = p - pivot;
            p = pivot + Vector2{d.x * c - d.y * s, d.x * s + d.y * c};
        }
    }
}

} // namespace engine
