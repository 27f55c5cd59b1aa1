/*
 * Bakes a TrueType font into a one-byte-per-pixel atlas with metrics in ems, and lays out text as
 * textured quads. Load bakes a file or falls back to boxes; both routes fill the same glyphs,
 * table and solid point, so the text methods need not know which was taken. Text is decoded by
 * NextCodePoint, mapped by GlyphFor and summed by LineWidth, and Measure and Layout scale the
 * result by the font size.
 */
#include "engine/render/FontAtlas.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/TextMetrics.h"

namespace engine {
namespace {

struct CodeRange {
    std::uint32_t first;
    std::uint32_t last;
};

// Both ends are included. Each `last` must stay below TableSize, because Bake indexes the table
// with these code points unchecked.
constexpr CodeRange BakedRanges[] = {
    {0x20, 0x7E},   {0xA0, 0x17F},    {0x370, 0x3FF},   {0x400, 0x45F},
    {0x490, 0x491}, {0x2010, 0x2027}, {0x20AC, 0x20AC},
};

// The solid block sits in the bottom rows, aligned so that it stays solid in the smaller mip levels.
constexpr int SolidBlock = 16;
constexpr int PackPadding = 3;

bool ReadFile(const std::string& path, std::vector<unsigned char>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file opens without an error, and Bake must not parse a buffer with no bytes.
    if (out.empty()) {
        error = "the file is empty";
        return false;
    }
    return true;
}

} // namespace

std::shared_ptr<const FontAtlas> FontAtlas::Load(const std::string& path) {
    // Baking takes a moment and the result never changes: one atlas per file for the process.
    static std::map<std::string, std::shared_ptr<const FontAtlas>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;

    auto atlas = std::make_shared<FontAtlas>();
    atlas->fontPath = path;
    std::vector<unsigned char> ttf;
    std::string error;
    if (ReadFile(path, ttf, error) && atlas->Bake(ttf, error)) {
        atlas->fromFile = true;
    } else {
        Log::Error("FontAtlas", "cannot use font '" + path + "': " + error + "; text draws as boxes");
        // Bake may already have resized the bitmap when it fails; this replaces the size, bitmap
        // and tables.
        atlas->MakeBoxes();
    }
    // Failures are cached too, so a bad font is read and logged once and later calls get the same
    // boxes.
    cache.emplace(path, atlas);
    return atlas;
}

std::shared_ptr<const FontAtlas> FontAtlas::Boxes() {
    static const std::shared_ptr<const FontAtlas> boxes = [] {
        auto atlas = std::make_shared<FontAtlas>();
        atlas->MakeBoxes();
        return atlas;
    }();
    return boxes;
}

// Needs the final atlas size and bitmap. Fills the first 16 pixels of the last 16 rows and points
// `solid` at their centre: (8 / 1024, 1016 / 1024) in a 1024 x 1024 atlas.
void FontAtlas::AddSolidBlock() {
    for (int y = atlasHeight - SolidBlock; y < atlasHeight; ++y)
        std::memset(&bitmap[static_cast<std::size_t>(y) * static_cast<std::size_t>(atlasWidth)], 255,
                    SolidBlock);
    solid = {SolidBlock * 0.5f / static_cast<float>(atlasWidth),
             (static_cast<float>(atlasHeight) - SolidBlock * 0.5f) / static_cast<float>(atlasHeight)};
}

void FontAtlas::MakeBoxes() {
    fromFile = false;
    atlasWidth = atlasHeight = SolidBlock;
    bitmap.assign(static_cast<std::size_t>(atlasWidth) * static_cast<std::size_t>(atlasHeight), 0);
    AddSolidBlock();
    ascentEm = 0.9f;
    lineHeightEm = TextMetrics::EstimatedLineHeight;
    Glyph space;
    space.advance = TextMetrics::EstimatedAdvance;
    Glyph box = space;
    box.x0 = 0.06f, box.x1 = TextMetrics::EstimatedAdvance - 0.06f, box.y0 = 0.0f, box.y1 = 0.68f;
    // Both corners sample the same solid texel, so the box is filled evenly at any size.
    box.u0 = box.u1 = solid.x;
    box.v0 = box.v1 = solid.y;
    box.visible = true;
    glyphs = {space, box};
    // Every code point starts as the box, glyph 1; space, tab and the no-break space then get
    // glyph 0, which has just an advance.
    table.assign(TableSize, 1);
    table[' '] = table['\t'] = 0;
    table[0xA0] = 0;
    fallbackGlyph = 1;
}

bool FontAtlas::Bake(const std::vector<unsigned char>& ttf, std::string& error) {
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "not a TrueType font";
        return false;
    }
    std::vector<int> codePoints;
    // Index 0 is the font's missing glyph. Such code points are left out here and drawn with
    // fallbackGlyph later.
    for (const CodeRange& r : BakedRanges)
        for (std::uint32_t c = r.first; c <= r.last; ++c)
            if (stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0)
                codePoints.push_back(static_cast<int>(c));

    std::vector<stbtt_packedchar> packed(codePoints.size());
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE scales the em, not the ascent-to-descent height, to BakePixels. Dividing by
    // BakePixels below therefore yields ems.
    range.font_size = STBTT_POINT_SIZE(static_cast<float>(BakePixels));
    range.array_of_unicode_codepoints = codePoints.data();
    range.num_chars = static_cast<int>(codePoints.size());
    range.chardata_for_range = packed.data();

    bool done = false;
    // Smallest size first. Each try starts from a cleared bitmap, as the row width may change and
    // a failed pack may have drawn some glyphs.
    for (auto [w, h] : {std::pair{1024, 1024}, std::pair{2048, 1024}, std::pair{2048, 2048}}) {
        atlasWidth = w, atlasHeight = h;
        bitmap.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        // Of 1024 rows the packer gets 1024 - 16 - 3 = 1005.
        stbtt_pack_context pack;
        // Glyphs go above the solid block, with a gap so that filtering never mixes the two.
        if (!stbtt_PackBegin(&pack, bitmap.data(), w, h - SolidBlock - PackPadding, w, PackPadding, nullptr))
            break;
        stbtt_PackSetOversampling(&pack, 1, 1);
        done = stbtt_PackFontRanges(&pack, ttf.data(), 0, &range, 1) != 0;
        stbtt_PackEnd(&pack);
        if (done) break;
    }
    if (!done) {
        error = "its glyphs do not fit an atlas";
        return false;
    }
    // Must follow the loop, whose every try clears the bitmap.
    AddSolidBlock();

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    float emScale = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    ascentEm = static_cast<float>(ascent) * emScale;
    // descent is negative below the baseline, so subtracting it adds: 1900, -500 and 0 at 2048
    // units per em give 2400 / 2048 = 1.17.
    lineHeightEm = static_cast<float>(ascent - descent + gap) * emScale;

    const float px = 1.0f / static_cast<float>(BakePixels);
    const float iw = 1.0f / static_cast<float>(atlasWidth), ih = 1.0f / static_cast<float>(atlasHeight);
    glyphs.clear();
    // -1 marks a code point without a glyph.
    table.assign(TableSize, -1);
    for (std::size_t i = 0; i < codePoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph g;
        g.x0 = p.xoff * px, g.x1 = p.xoff2 * px;
        // Packed offsets grow downwards from the baseline, ours upwards, so they are negated and
        // swapped: yoff -20 and yoff2 4 become y0 = -4 px and y1 = 20 px.
        g.y0 = -p.yoff2 * px, g.y1 = -p.yoff * px;
        g.u0 = p.x0 * iw, g.u1 = p.x1 * iw;
        // Swapped to match: v0 belongs to the glyph's lower edge, which is the later bitmap row.
        g.v0 = p.y1 * ih, g.v1 = p.y0 * ih;
        g.advance = p.xadvance * px;
        // A space packs to an empty rectangle: it advances the pen but yields no quad.
        g.visible = p.x1 > p.x0 && p.y1 > p.y0;
        table[static_cast<std::size_t>(codePoints[i])] = static_cast<std::int16_t>(glyphs.size());
        glyphs.push_back(g);
    }
    table['\t'] = table[' '];
    fallbackGlyph = table['?'] >= 0 ? table['?'] : 0;
    return !glyphs.empty();
}

const FontAtlas::Glyph& FontAtlas::GlyphFor(std::uint32_t c) const {
    // Code points past the table and those marked -1 both take the fallback. The glyph list must
    // not be empty.
    std::int16_t index = c < TableSize ? table[c] : -1;
    return glyphs[static_cast<std::size_t>(index >= 0 ? index : fallbackGlyph)];
}

// Decodes one UTF-8 code point. pos must be inside the text, and it moves on by at least one byte
// even for bad input, so callers' loops end.
std::uint32_t FontAtlas::NextCodePoint(std::string_view text, std::size_t& pos) {
    constexpr std::uint32_t Bad = 0xFFFD;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead >= 0xF8) return Bad;
    // Keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F, giving 2;
    // the next bytes make it 0x82, then 0x20AC.
    std::uint32_t c = lead & (0x3Fu >> extra);
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so the next call reads it as a new lead byte.
        if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80) return Bad;
        c = (c << 6) | (byte(pos++) & 0x3Fu);
    }
    return c;
}

float FontAtlas::LineWidth(std::string_view text) const {
    float width = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        std::uint32_t c = NextCodePoint(text, pos);
        if (c == '\n') break;
        if (c == '\r') continue;
        width += GlyphFor(c).advance;
    }
    return width;
}

Vector2 FontAtlas::Measure(std::string_view text, float size, float lineSpacing) const {
    if (text.empty()) return {};
    float widest = 0;
    int lines = 0;
    // `<=` counts the empty line after a final newline: "a\n" has two lines, which agrees with the
    // count in Layout.
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        widest = std::max(widest, LineWidth(text.substr(start, end - start)));
        start = end + 1;
    }
    return {widest * size, static_cast<float>(lines) * lineHeightEm * lineSpacing * size};
}

std::size_t FontAtlas::Layout(std::string_view text, const LayoutParams& p, std::vector<Quad>& out) const {
    if (text.empty()) return 0;
    // Quads are appended to what `out` already holds; the result counts those added here.
    const std::size_t before = out.size();
    const float lineStep = lineHeightEm * p.lineSpacing * p.size;
    int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    float blockHeight = static_cast<float>(lines) * lineStep;
    // Alignments run row by row, three columns each: 5 gives row 1, column 2, the middle right.
    int row = static_cast<int>(p.alignment) / 3, column = static_cast<int>(p.alignment) % 3;
    // y grows upwards. A block 40 high centred in a box from 0 to 100 has its top at 50 + 20 = 70.
    float top = row == 0   ? p.box.yMax()
                : row == 1 ? p.box.center().y + blockHeight * 0.5f
                           : p.box.y + blockHeight;

    float baseline = top - ascentEm * p.size;
    for (std::size_t start = 0; start <= text.size(); baseline -= lineStep) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        float width = LineWidth(line) * p.size;
        float x = column == 0   ? p.box.x
                  : column == 1 ? p.box.center().x - width * 0.5f
                                : p.box.xMax() - width;
        float y = baseline;
        // Only the line's start is rounded; rounding each glyph would make the spacing uneven.
        if (p.snap) x = std::round(x), y = std::round(y);
        for (std::size_t pos = 0; pos < line.size();) {
            std::uint32_t c = NextCodePoint(line, pos);
            if (c == '\r') continue;
            const Glyph& g = GlyphFor(c);
            if (g.visible)
                out.push_back(Quad{{x + g.x0 * p.size, y + g.y0 * p.size},
                                   {x + g.x1 * p.size, y + g.y1 * p.size},
                                   {g.u0, g.v0},
                                   {g.u1, g.v1}});
            x += g.advance * p.size;
        }
    }
    return out.size() - before;
}

} // namespace engine
