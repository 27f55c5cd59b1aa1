#pragma once
// A TrueType font baked once into a single-channel glyph atlas, with the metrics to measure and
// lay text out. Baked: Basic Latin, Latin-1, Latin Extended-A, Greek, Cyrillic and the common
// punctuation (dashes, quotes, ellipsis, euro); any other code point draws as '?'.
//
// Without a readable font file the atlas still exists: every visible character is a solid box of
// the estimated cell size (see TextMetrics::EstimatedAdvance), so text shows where it would be and
// layout goes on. The atlas also holds a solid white block, so untextured quads can be drawn from
// the same texture as text and share its batches.
//
// All metrics are in em (multiples of the font size); y grows upward from the baseline.
// Pure CPU work: a renderer uploads pixels() once.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class FontAtlas {
public:
    struct Glyph {
        // The glyph's box relative to the pen position on the baseline.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Its place in the atlas (u right, v down the bitmap rows).
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
        bool visible = false;
    };

    // One glyph on the page: positions in the caller's units, y up.
    struct Quad {
        Vector2 min, max;
        Vector2 uvMin, uvMax;
    };

    struct LayoutParams {
        // Units per em in the output (pixels for the UI, world units for labels).
        float size = 14;
        float lineSpacing = 1;
        // How the block sits in `box`; an empty box aligns around its corner.
        TextAnchor alignment = TextAnchor::UpperLeft;
        Rect box;
        // Rounds each line's start and baseline to whole units (crisp screen text).
        bool snap = false;
    };

    // Baked em size in atlas pixels.
    static constexpr int BakePixels = 48;

    // The atlas of the font file at `path`, baked on first request and shared afterwards. A
    // missing or unreadable file logs one error naming it and yields the box fallback.
    static std::shared_ptr<const FontAtlas> Load(const std::string& path);
    // The box fallback alone.
    static std::shared_ptr<const FontAtlas> Boxes();

    bool loaded() const { return fromFile; }
    const std::string& path() const { return fontPath; }
    int width() const { return atlasWidth; }
    int height() const { return atlasHeight; }
    std::span<const std::uint8_t> pixels() const { return bitmap; }

    float ascent() const { return ascentEm; }
    float lineHeight() const { return lineHeightEm; }
    // A texel inside the solid block.
    Vector2 solidUv() const { return solid; }

    const Glyph& GlyphFor(std::uint32_t codePoint) const;
    // Width of one line (stops at a line break), in em.
    float LineWidth(std::string_view text) const;
    // The size `text` needs, lines included, in units of `size`.
    Vector2 Measure(std::string_view text, float size, float lineSpacing) const;
    // Appends one quad per visible glyph; returns how many it appended.
    std::size_t Layout(std::string_view text, const LayoutParams& params, std::vector<Quad>& out) const;

    // Decodes the code point at `pos` and moves past it; malformed bytes read as U+FFFD.
    static std::uint32_t NextCodePoint(std::string_view text, std::size_t& pos);

    FontAtlas() = default;

private:
    static constexpr std::uint32_t TableSize = 0x2100;

    void MakeBoxes();
    bool Bake(const std::vector<unsigned char>& ttf, std::string& error);
    void AddSolidBlock();

    std::string fontPath;
    bool fromFile = false;
    int atlasWidth = 0;
    int atlasHeight = 0;
    std::vector<std::uint8_t> bitmap;
    float ascentEm = 0.9f;
    float lineHeightEm = 1.15f;
    Vector2 solid;
    std::vector<Glyph> glyphs;
    // Code point -> index into glyphs, -1 when not baked.
    std::vector<std::int16_t> table;
    int fallbackGlyph = 0;
};

} // namespace engine
