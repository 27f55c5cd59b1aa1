#pragma once
// The glyph-atlas files that tools/font-bake writes at build time and GlyphAtlas reads: shared
// constants only, so the baker can include this without the engine library.
//
// <name>.glyphs, UTF-8 text, one record a line, fields separated by single spaces:
//   stilt-glyph-atlas 1                       first line, the format and its version
//   pixels <file> <width> <height> [row-delta]  the alpha file beside it: width*height bytes,
//                                             rows from the top; <file> is a bare file name. With
//                                             row-delta each row after the first is stored as its
//                                             difference from the row above (modulo 256): a smooth
//                                             distance field so compresses a quarter smaller for
//                                             the download, and reads back exactly
//   em <pixels per em> <spread in pixels>     the bake size and the distance-field reach
//   line <ascent> <descent> <line height>     in em; descent is negative (below the baseline)
//   solid <x> <y> <width> <height>            a block of full coverage for untextured quads
//   glyph <code point> <x> <y> <w> <h> <left> <top> <advance>
//                                             its rectangle in the atlas (pixels, y down) and, in
//                                             em from the pen on the baseline (y up), the left and
//                                             top edges of that rectangle and the advance; w = h = 0
//                                             for a glyph that draws nothing (a space)
//   kern <left code point> <right code point> <em>   added to the advance between the two
// Records after the first may come in any order; "glyph" and "kern" repeat.
//
// The pixels are a signed distance field: EdgeValue on a glyph's outline, 255 SpreadPixels or
// more inside it, 0 as far outside. Sampled with linear filtering and cut at EdgeValue / 255, the
// edge stays sharp at any drawn size (see SdfTextShader.h).
#include <string_view>

namespace engine {

struct GlyphAtlasFormat {
    static constexpr std::string_view Header = "stilt-glyph-atlas 1";
    static constexpr std::string_view MetricsExtension = ".glyphs";
    static constexpr std::string_view PixelsExtension = ".r8";
    static constexpr std::string_view RowDeltaEncoding = "row-delta";
    static constexpr int EdgeValue = 128;
};

} // namespace engine
