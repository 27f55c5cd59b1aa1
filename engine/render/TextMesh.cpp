/*
 * Sizes, bounds and submits one world label. LineHeight feeds both the measured box and the draw
 * request, so both use the same scale. LocalBounds places the box around the anchor, bounds
 * carries it into world space, and DrawSelf passes the text and anchor on to the backend.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderStats.h"
#include "engine/render/TextMetrics.h"

namespace engine {
namespace {

// Without a font: one cell per code point (UTF-8 lead bytes), so accented letters are one cell.
Vector2 EstimatedSize(std::string_view text, float lineHeight) {
    int lines = 1, column = 0, widest = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            column = 0;
            continue;
        }
        // UTF-8 continuation bytes have the form 10xxxxxx and add no cell. For "ab", a newline and
        // "c" at line height 1, two cells and two lines give 1.2 by 2.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) widest = std::max(widest, ++column);
    }
    return {static_cast<float>(widest) * TextMesh::CellAspect * lineHeight,
            static_cast<float>(lines) * lineHeight};
}

} // namespace

float TextMesh::LineHeight() const {
    if (fontSize <= 0) return characterSize;
    // Font size 20 halves characterSize, as 20 / 40 = 0.5.
    return characterSize * static_cast<float>(fontSize) / static_cast<float>(NativeFontSize);
}

Bounds TextMesh::LocalBounds() const {
    const float lineHeight = LineHeight();
    const GlyphAtlas* font = TextMetrics::labelFont();
    const Vector2 size =
        font ? font->Measure(text, lineHeight / font->lineHeight(), 1) : EstimatedSize(text, lineHeight);
    const float w = size.x, h = size.y;
    // Relies on the enum order, three columns per row: MiddleRight is 5, so 5 % 3 = 2 gives x = -w
    // and 5 / 3 = 1 gives y = -h / 2.
    int a = static_cast<int>(anchor);
    float x = (a % 3 == 0) ? 0.0f : (a % 3 == 1 ? -w * 0.5f : -w);
    float y = (a / 3 == 0) ? -h : (a / 3 == 1 ? -h * 0.5f : 0.0f);
    return Bounds::FromMinMax({x, y, 0}, {x + w, y + h, 0});
}

Bounds TextMesh::bounds() const {
    Bounds local = LocalBounds();
    const Matrix4x4& world = transform()->localToWorldMatrix();
    Vector3 extents;
    // Absolute values keep the label enclosed under any rotation; it is flat, so the matrix's
    // third column adds nothing.
    for (int row = 0; row < 3; ++row)
        extents[row] =
            std::fabs(world(row, 0)) * local.extents.x + std::fabs(world(row, 1)) * local.extents.y;
    return Bounds{world.MultiplyPoint3x4(local.center), extents};
}

void TextMesh::DrawSelf(RenderBackend& backend, const CameraState&, RenderStats& stats) {
    if (text.empty()) return;
    TextDraw draw;
    draw.text = text;
    draw.matrix = transform()->localToWorldMatrix();
    draw.color = color;
    draw.lineHeight = LineHeight();
    draw.anchor = anchor;
    draw.material = sharedMaterial().get();
    stats.drawCalls += backend.DrawText(draw);
    ++stats.textDraws;
}

} // namespace engine
