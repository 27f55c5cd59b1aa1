/*
 * Turns a set of code points into one packed distance-field atlas and the metrics to lay text out
 * with it. AddFont has to succeed at least once before Bake, which renders glyphs into a working
 * list of Rendered entries. Pack places those entries and writes their positions back into the
 * list, so the glyph records are copied to the result only afterwards, and AddKerning reads the
 * same list last. Atlas positions and sizes are in texels; advances, offsets and kerning are
 * fractions of an em.
 */
#include "tools/font-bake/AtlasBaker.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/render/GlyphAtlasFormat.h"

namespace fontbake {
namespace {

// Empty texels between packed glyphs, so linear filtering never reads a neighbour.
constexpr int Gap = 1;
constexpr int SolidSize = 8;
// Bounds the packer only: Pack cuts the atlas down to the rows in use.
constexpr int MaxAtlasHeight = 8192;

} // namespace

// One glyph on its way through Bake. Its font and glyph index stay with it because kerning is
// looked up by them; sdf holds w * h bytes and is empty for a glyph without an outline.
struct AtlasBaker::Rendered {
    BakedGlyph glyph;
    const Font* font = nullptr;
    int glyphIndex = 0;
    std::vector<std::uint8_t> sdf;
};

AtlasBaker::AtlasBaker() = default;
AtlasBaker::~AtlasBaker() = default;

bool AtlasBaker::AddFont(const std::filesystem::path& path, std::string& error) {
    auto font = std::make_unique<Font>();
    std::ifstream in(path, std::ios::binary);
    font->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The buffer iterators leave the stream's state alone, so a file read to its end is still
    // good; a failed open sets failbit without eofbit and is caught here.
    if (!in.good() && !in.eof()) {
        error = path.string() + ": cannot be read";
        return false;
    }
    if (font->data.empty()) {
        error = path.string() + ": is empty";
        return false;
    }
    const int offset = stbtt_GetFontOffsetForIndex(font->data.data(), 0);
    // stbtt_InitFont keeps a pointer to the bytes instead of copying them, so data must stay
    // unchanged for as long as info is used.
    if (offset < 0 || !stbtt_InitFont(&font->info, font->data.data(), offset)) {
        error = path.string() + ": not a TrueType font";
        return false;
    }
    fonts.push_back(std::move(font));
    return true;
}

const AtlasBaker::Font* AtlasBaker::FontFor(std::uint32_t codePoint, int& glyphIndex) const {
    for (const auto& font : fonts) {
        // Index 0 is the font's missing glyph, so the search moves on to the next font in AddFont
        // order.
        glyphIndex = stbtt_FindGlyphIndex(&font->info, static_cast<int>(codePoint));
        if (glyphIndex != 0) return font.get();
    }
    return nullptr;
}

bool AtlasBaker::Bake(const std::set<std::uint32_t>& codePoints, const BakeSettings& settings,
                      BakedAtlas& out, std::string& error) const {
    if (fonts.empty()) {
        error = "no font given";
        return false;
    }
    out = BakedAtlas{};
    out.settings = settings;
    const float em = static_cast<float>(settings.pixelsPerEm);
    const stbtt_fontinfo& primary = fonts.front()->info;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&primary, &ascent, &descent, &lineGap);
    // Dividing by em again leaves one over the font's units per em: at 2048 units, an ascent of
    // 1900 becomes 0.928 whatever the pixel size. Descent is normally negative, hence its
    // subtraction in the line height.
    const float primaryScale = stbtt_ScaleForMappingEmToPixels(&primary, em) / em;
    out.ascent = ascent * primaryScale;
    out.descent = descent * primaryScale;
    out.lineHeight = (ascent - descent + lineGap) * primaryScale;

    std::vector<Rendered> rendered;
    for (std::uint32_t codePoint : codePoints) {
        Rendered r;
        r.font = FontFor(codePoint, r.glyphIndex);
        if (!r.font) {
            out.missing.push_back(codePoint);
            continue;
        }
        const float scale = stbtt_ScaleForMappingEmToPixels(&r.font->info, em);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&r.font->info, r.glyphIndex, &advance, &bearing);
        r.glyph.codePoint = codePoint;
        r.glyph.advance = advance * scale / em;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        // Value lost per pixel outward from the outline: with a spread of 5 it falls by a fifth of
        // EdgeValue each pixel and reaches 0 at the rim of the padding.
        const float onePixelOfDistance = static_cast<float>(engine::GlyphAtlasFormat::EdgeValue) /
                                         static_cast<float>(settings.spreadPixels);
        unsigned char* sdf =
            stbtt_GetGlyphSDF(&r.font->info, scale, r.glyphIndex, settings.spreadPixels,
                              engine::GlyphAtlasFormat::EdgeValue, onePixelOfDistance, &w, &h, &xoff, &yoff);
        // A space has no outline and yields null; it keeps its advance and a size of 0, so Pack
        // gives it no rectangle.
        if (sdf) {
            r.sdf.assign(sdf, sdf + static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            stbtt_FreeSDF(sdf, nullptr);
            r.glyph.w = w;
            r.glyph.h = h;
            r.glyph.left = static_cast<float>(xoff) / em;
            // yoff counts downwards from the baseline, so -32 at 40 pixels per em becomes a top of
            // 0.8.
            r.glyph.top = static_cast<float>(-yoff) / em;
        }
        rendered.push_back(std::move(r));
    }
    if (!Pack(rendered, out, error)) return false;
    for (const Rendered& r : rendered)
        out.glyphs.push_back(r.glyph);
    AddKerning(rendered, out);
    return true;
}

bool AtlasBaker::Pack(std::vector<Rendered>& rendered, BakedAtlas& out, std::string& error) const {
    const int width = out.settings.atlasWidth;
    std::vector<stbrp_rect> rects;
    for (std::size_t i = 0; i < rendered.size(); ++i)
        if (rendered[i].glyph.w > 0)
            rects.push_back(
                {static_cast<int>(i), rendered[i].glyph.w + Gap, rendered[i].glyph.h + Gap, 0, 0, 0});
    // The other ids are indices into rendered, so a negative one cannot clash with them.
    const int solidId = -1;
    rects.push_back({solidId, SolidSize + Gap, SolidSize + Gap, 0, 0, 0});
    // One node per texel of width lets the packer use exact widths; with fewer it may have to
    // round them up.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width, MaxAtlasHeight, nodes.data(), static_cast<int>(nodes.size()));
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) {
        error = "the glyphs do not fit an atlas of " + std::to_string(width) + "x" +
                std::to_string(MaxAtlasHeight);
        return false;
    }
    int used = 0;
    for (const stbrp_rect& rect : rects)
        used = std::max(used, rect.y + rect.h);
    // Rows in multiples of four keep every row start aligned for the upload.
    out.width = width;
    // Rounds up: 97 used rows become 100, while 96 stay 96.
    out.height = (used + 3) / 4 * 4;
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    // Source rows are tightly packed, w bytes each. The Gap is not copied, so it keeps the zeros
    // assigned above.
    auto blit = [&](int x, int y, int w, int h, const std::uint8_t* source) {
        for (int row = 0; row < h; ++row)
            std::memcpy(&out.pixels[static_cast<std::size_t>(y + row) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(x)],
                        source + static_cast<std::size_t>(row) * static_cast<std::size_t>(w),
                        static_cast<std::size_t>(w));
    };
    for (const stbrp_rect& rect : rects) {
        if (rect.id == solidId) {
            const std::vector<std::uint8_t> solid(SolidSize * SolidSize, 255);
            blit(rect.x, rect.y, SolidSize, SolidSize, solid.data());
            out.solidX = rect.x, out.solidY = rect.y, out.solidSize = SolidSize;
            continue;
        }
        Rendered& r = rendered[static_cast<std::size_t>(rect.id)];
        r.glyph.x = rect.x;
        r.glyph.y = rect.y;
        blit(rect.x, rect.y, r.glyph.w, r.glyph.h, r.sdf.data());
    }
    return true;
}

void AtlasBaker::AddKerning(const std::vector<Rendered>& rendered, BakedAtlas& out) const {
    // Pairs are kerned only within one font: two fonts share no kerning table.
    const float em = static_cast<float>(out.settings.pixelsPerEm);
    // Tries each ordered pair, a glyph with itself included, so the work grows with the square of
    // the glyph count.
    for (const Rendered& left : rendered) {
        const float scale = stbtt_ScaleForMappingEmToPixels(&left.font->info, em) / em;
        for (const Rendered& right : rendered) {
            if (right.font != left.font) continue;
            const int kern = stbtt_GetGlyphKernAdvance(&left.font->info, left.glyphIndex, right.glyphIndex);
            // Pairs without kerning are not stored, so an absent pair means 0.
            if (kern != 0) out.kerning.push_back({left.glyph.codePoint, right.glyph.codePoint, kern * scale});
        }
    }
}

} // namespace fontbake
