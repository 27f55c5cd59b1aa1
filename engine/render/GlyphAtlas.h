#pragma once
// A glyph atlas baked at build time by tools/font-bake (format: GlyphAtlasFormat.h): a signed
// distance field of exactly the characters the game draws, from several fonts on one baseline,
// with the metrics to measure and lay out text at any size. Pure CPU work; a renderer uploads
// pixels() once as a single-channel texture with linear filtering and draws it with
// SdfTextShader.h.
//
// Metrics are in em (multiples of the font size), y up from the baseline. Lookups by code point
// search a sorted array: no allocation, no hashing. Measuring and laying out a line allocate
// nothing either (Layout appends to the caller's vector, which keeps its capacity).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class GlyphAtlas {
public:
    struct Glyph {
        std::uint32_t codePoint = 0;
        // The quad relative to the pen on the baseline, distance-field margin included.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Its place in the atlas: u right; v0 at y0 (the bottom), v1 at y1, v down the rows.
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

    // The atlas of a .glyphs file and the pixels beside it, or nullptr after one logged error
    // naming the file (and line) and the problem.
    static std::shared_ptr<const GlyphAtlas> Load(const std::filesystem::path& metricsFile);
    // The same without logging; `error` names the file.
    static bool Read(const std::filesystem::path& metricsFile, GlyphAtlas& out, std::string& error);

    int width() const { return atlasWidth; }
    int height() const { return atlasHeight; }
    std::span<const std::uint8_t> pixels() const { return bitmap; }
    int pixelsPerEm() const { return bakePixelsPerEm; }
    // How far the distance field reaches beyond an outline, in em.
    float spread() const { return spreadEm; }
    float ascent() const { return ascentEm; }
    float descent() const { return descentEm; }
    float lineHeight() const { return lineHeightEm; }
    // A texel inside the block of full coverage, for untextured quads drawn in the same batch.
    Vector2 solidUv() const { return solid; }
    std::span<const Glyph> glyphs() const { return glyphList; }

    // The baked glyph, or nullptr.
    const Glyph* Find(std::uint32_t codePoint) const;
    // The baked glyph; a tab draws as a space, anything not baked as '?' (or nothing at all).
    const Glyph& GlyphFor(std::uint32_t codePoint) const;
    // Added to the advance between the two, in em; 0 for an unkerned pair.
    float Kerning(std::uint32_t left, std::uint32_t right) const;
    // Width of one line (stops at a line break), in em, kerning included.
    float LineWidth(std::string_view text) const;
    // The size `text` needs, lines included, in units of `size`.
    Vector2 Measure(std::string_view text, float size, float lineSpacing) const;
    // Appends one quad per visible glyph; returns how many it appended.
    std::size_t Layout(std::string_view text, const LayoutParams& params, std::vector<Quad>& out) const;

private:
    struct KerningPair {
        std::uint64_t pair;
        float em;
    };
    class Parser;

    int atlasWidth = 0;
    int atlasHeight = 0;
    std::vector<std::uint8_t> bitmap;
    int bakePixelsPerEm = 0;
    float spreadEm = 0;
    float ascentEm = 0;
    float descentEm = 0;
    float lineHeightEm = 0;
    Vector2 solid;
    // Sorted by code point.
    std::vector<Glyph> glyphList;
    // Sorted by pair (left << 32 | right).
    std::vector<KerningPair> kerning;
    Glyph fallback;
};

} // namespace engine
