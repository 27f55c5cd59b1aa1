/*
 * Reads a glyph metrics text and its pixel file into an atlas, then measures and lays out text
 * from it. Load wraps Read, which hands the text to the nested Parser: records fill the atlas line
 * by line, then the pixels are read, then glyphs and kerning pairs are sorted. That sort must
 * precede any lookup, because Find and Kerning use binary search. LineWidth, Measure and Layout
 * share GlyphFor and Kerning, so the widths used for alignment agree with the glyphs placed.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>

#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/GlyphAtlasFormat.h"
#include "engine/resources/FileText.h"

namespace engine {
namespace {

// Caps both sides, so the atlas size can call for at most 16384 * 16384 = 268435456 bytes of
// pixels.
constexpr int LargestSide = 16384;
constexpr std::uint32_t LastCodePoint = 0x10FFFF;

// Drops empty fields, so repeated or trailing spaces do not shift the field positions. The views
// point into the caller's text, which must outlive them.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0; start < line.size();) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        if (end > start) fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

// Succeeds only when the whole field is consumed: "48" reads as an int, "48px" does not.
template <class T> bool Number(std::string_view text, T& out) {
    const char* last = text.data() + text.size();
    if constexpr (std::is_floating_point_v<T>) {
        auto [end, error] = FloatChars::Read(text.data(), last, out);
        // An infinity or NaN would otherwise spread through the widths and quad positions computed
        // from it.
        return error == std::errc() && end == last && std::isfinite(out);
    } else {
        auto [end, error] = std::from_chars(text.data(), last, out);
        return error == std::errc() && end == last;
    }
}

// The pixels file sits beside the metrics: a bare name, so the file cannot point elsewhere.
bool IsBareFileName(std::string_view name) {
    // The explicit length 3 keeps the NUL in the search set; a plain literal would end before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// Left fills the high half, so sorted keys order pairs by left, then right. The cast must come
// before the shift, since shifting a 32-bit value by 32 is undefined. Left 65 and right 86 give 65
// * 2^32 + 86 = 279172874326.
std::uint64_t PairKey(std::uint32_t left, std::uint32_t right) {
    return static_cast<std::uint64_t>(left) << 32 | right;
}

} // namespace

// Reads one .glyphs file into an atlas; the first problem stops it.
class GlyphAtlas::Parser {
public:
    Parser(GlyphAtlas& atlas, const std::filesystem::path& file) : atlas(atlas), file(file) {}

    bool Parse(std::string_view text, std::string& error) {
        std::size_t number = 0;
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view line = text.substr(start, end - start);
            start = end + 1;
            ++number;
            // The first line must be the header, even if it is blank. Handlers leave their reason
            // in problem; the file and line number are added here.
            if (!(number == 1 ? Header(line) : Record(Fields(line)))) {
                error = file.string() + " line " + std::to_string(number) + ": " + problem;
                return false;
            }
        }
        if (number == 0) return Fail(error, "is empty");
        // A missing record shows as a value still unset: the name is empty until 'pixels' and the
        // em size is 0 until 'em'. Glyphs and kerning pairs may be absent.
        if (pixelsName.empty() || !atlas.bakePixelsPerEm || !sawLine || !sawSolid)
            return Fail(error, "lacks one of the records pixels, em, line and solid");
        // Reading pixels waits for the records because it needs the name, size and encoding they
        // give.
        return ReadPixels(error) && Finish(error);
    }

private:
    bool Fail(std::string& error, const std::string& what) {
        error = file.string() + ": " + what;
        return false;
    }
    // Returns false so that a handler can report and fail in one expression, as in "valid ||
    // Problem(...)".
    bool Problem(std::string what) {
        problem = std::move(what);
        return false;
    }

    bool Header(std::string_view line) {
        return line == GlyphAtlasFormat::Header || Problem("not a glyph atlas: the first line must be \"" +
                                                           std::string(GlyphAtlasFormat::Header) + "\"");
    }

    bool Record(const std::vector<std::string_view>& f) {
        // A blank line has no fields and is skipped; this also makes f[0] valid below.
        if (f.empty()) return true;
        const std::string_view kind = f[0];
        // The count includes the record's own name, so 'em' needs 3 fields while its message
        // speaks of 2 values.
        auto expect = [&](std::size_t count) {
            if (f.size() == count) return true;
            // Appended piece by piece: GCC 12 misreads a chain of + here as an overlapping copy.
            std::string what = "'";
            what.append(kind).append("' takes ").append(std::to_string(count - 1)).append(" values");
            return Problem(std::move(what));
        };
        // Five fields mean an encoding is given. Any other count goes to expect(4), which accepts
        // the short form or reports the error.
        if (kind == "pixels") return (f.size() == 5 || expect(4)) && Pixels(f);
        if (kind == "em") return expect(3) && Em(f);
        if (kind == "line") return expect(4) && Line(f);
        if (kind == "solid") return expect(5) && Solid(f);
        if (kind == "glyph") return expect(9) && AddGlyph(f);
        if (kind == "kern") return expect(4) && AddKerning(f);
        return Problem("unknown record '" + std::string(kind) + "'");
    }

    bool Pixels(const std::vector<std::string_view>& f) {
        if (!IsBareFileName(f[1])) return Problem("the pixels file must be a bare file name beside this one");
        if (!Number(f[2], atlas.atlasWidth) || !Number(f[3], atlas.atlasHeight) || atlas.atlasWidth < 1 ||
            atlas.atlasHeight < 1 || atlas.atlasWidth > LargestSide || atlas.atlasHeight > LargestSide)
            return Problem("the atlas size must be whole numbers from 1 to " + std::to_string(LargestSide));
        pixelsName = std::string(f[1]);
        rowDelta = f.size() == 5;
        if (rowDelta && f[4] != GlyphAtlasFormat::RowDeltaEncoding)
            return Problem("unknown pixel encoding '" + std::string(f[4]) + "'");
        return true;
    }

    bool Em(const std::vector<std::string_view>& f) {
        int spread = 0;
        if (!Number(f[1], atlas.bakePixelsPerEm) || !Number(f[2], spread) || atlas.bakePixelsPerEm < 1 ||
            spread < 1)
            return Problem("the em size and spread must be positive whole numbers");
        // A spread of 6 pixels at 48 pixels per em becomes 0.125 em.
        atlas.spreadEm = static_cast<float>(spread) / static_cast<float>(atlas.bakePixelsPerEm);
        return true;
    }

    bool Line(const std::vector<std::string_view>& f) {
        if (!Number(f[1], atlas.ascentEm) || !Number(f[2], atlas.descentEm) ||
            !Number(f[3], atlas.lineHeightEm) || atlas.lineHeightEm <= 0)
            return Problem("ascent, descent and a positive line height are expected");
        sawLine = true;
        return true;
    }

    bool Rectangle(const std::vector<std::string_view>& f, std::size_t first, int (&r)[4]) {
        for (int i = 0; i < 4; ++i)
            if (!Number(f[first + static_cast<std::size_t>(i)], r[i]) || r[i] < 0)
                return Problem("a rectangle takes four whole numbers of zero or more");
        // The width is 0 until 'pixels' has been read. Stopping here also keeps Solid and
        // AddGlyph, which call this first, from dividing by zero.
        if (!atlas.atlasWidth) return Problem("'pixels' must come before any rectangle");
        if (r[0] + r[2] > atlas.atlasWidth || r[1] + r[3] > atlas.atlasHeight)
            return Problem("the rectangle reaches outside the atlas");
        return true;
    }

    bool Solid(const std::vector<std::string_view>& f) {
        int r[4];
        if (!Rectangle(f, 1, r)) return false;
        if (r[2] < 1 || r[3] < 1) return Problem("the solid block is empty");
        // Takes the block's centre, away from neighbouring texels that linear filtering could
        // blend in. A 4 by 4 block at (0, 0) in a 256 by 256 atlas gives 2 / 256 = 0.0078125 on
        // both axes.
        atlas.solid = {(static_cast<float>(r[0]) + r[2] * 0.5f) / static_cast<float>(atlas.atlasWidth),
                       (static_cast<float>(r[1]) + r[3] * 0.5f) / static_cast<float>(atlas.atlasHeight)};
        sawSolid = true;
        return true;
    }

    bool AddGlyph(const std::vector<std::string_view>& f) {
        Glyph g;
        int r[4];
        float left = 0, top = 0;
        if (!Number(f[1], g.codePoint) || g.codePoint > LastCodePoint) return Problem("bad code point");
        // The em size divides the rectangle's pixels below, so it must already be known.
        if (!atlas.bakePixelsPerEm) return Problem("'em' must come before any glyph");
        if (!Rectangle(f, 2, r)) return false;
        if (!Number(f[6], left) || !Number(f[7], top) || !Number(f[8], g.advance))
            return Problem("left, top and advance must be numbers");
        const float em = static_cast<float>(atlas.bakePixelsPerEm);
        const float iw = 1.0f / static_cast<float>(atlas.atlasWidth);
        const float ih = 1.0f / static_cast<float>(atlas.atlasHeight);
        // The box takes its size from the atlas rectangle: 24 pixels at 48 per em make it 0.5 em
        // wide. Height is subtracted from the top because y grows upward here.
        g.x0 = left, g.x1 = left + static_cast<float>(r[2]) / em;
        g.y1 = top, g.y0 = top - static_cast<float>(r[3]) / em;
        g.u0 = static_cast<float>(r[0]) * iw, g.u1 = static_cast<float>(r[0] + r[2]) * iw;
        // Atlas rows run downward, so the glyph's bottom edge has the larger v.
        g.v0 = static_cast<float>(r[1] + r[3]) * ih, g.v1 = static_cast<float>(r[1]) * ih;
        // An empty rectangle is valid: such a glyph, a space for instance, yields no quad but
        // still advances the pen.
        g.visible = r[2] > 0 && r[3] > 0;
        // Appended in file order; Finish sorts the list and rejects duplicates.
        atlas.glyphList.push_back(g);
        return true;
    }

    bool AddKerning(const std::vector<std::string_view>& f) {
        std::uint32_t left = 0, right = 0;
        float em = 0;
        if (!Number(f[1], left) || !Number(f[2], right) || !Number(f[3], em) || left > LastCodePoint ||
            right > LastCodePoint)
            return Problem("a kerning pair takes two code points and a number");
        atlas.kerning.push_back({PairKey(left, right), em});
        return true;
    }

    bool ReadPixels(std::string& error) {
        const std::filesystem::path path = file.parent_path() / pixelsName;
        std::string bytes;
        if (int readError = ReadWholeFile(path, bytes))
            return Fail(error,
                        "its pixels " + path.string() + " cannot be read: " + ReadErrorText(readError));
        const std::size_t expected =
            static_cast<std::size_t>(atlas.atlasWidth) * static_cast<std::size_t>(atlas.atlasHeight);
        // The exact match lets pixels() be read as height rows of width bytes, with none short or
        // left over.
        if (bytes.size() != expected)
            return Fail(error, "its pixels " + path.string() + " hold " + std::to_string(bytes.size()) +
                                   " bytes, not the " + std::to_string(expected) + " of the atlas size");
        atlas.bitmap.assign(bytes.begin(), bytes.end());
        if (rowDelta) {
            const auto width = static_cast<std::size_t>(atlas.atlasWidth);
            // Starts at the second row and runs downward, so the byte above is already restored
            // when it is added. The cast wraps modulo 256: a stored 250 below a 10 gives 260,
            // which becomes 4.
            for (std::size_t i = width; i < atlas.bitmap.size(); ++i)
                atlas.bitmap[i] = static_cast<std::uint8_t>(atlas.bitmap[i] + atlas.bitmap[i - width]);
        }
        return true;
    }

    bool Finish(std::string& error) {
        auto byCodePoint = [](const Glyph& a, const Glyph& b) { return a.codePoint < b.codePoint; };
        std::sort(atlas.glyphList.begin(), atlas.glyphList.end(), byCodePoint);
        // Equal code points are neighbours only after the sort, so one pass over adjacent entries
        // finds any duplicate.
        auto twice =
            std::adjacent_find(atlas.glyphList.begin(), atlas.glyphList.end(),
                               [](const Glyph& a, const Glyph& b) { return a.codePoint == b.codePoint; });
        if (twice != atlas.glyphList.end())
            return Fail(error, "code point " + std::to_string(twice->codePoint) + " has two glyphs");
        std::sort(atlas.kerning.begin(), atlas.kerning.end(),
                  [](const KerningPair& a, const KerningPair& b) { return a.pair < b.pair; });
        // Find needs the sorted list. Without a baked '?' the fallback stays a default Glyph:
        // invisible, with zero advance and code point 0.
        if (const Glyph* question = atlas.Find('?')) atlas.fallback = *question;
        return true;
    }

    GlyphAtlas& atlas;
    const std::filesystem::path& file;
    std::string problem;
    std::string pixelsName;
    bool rowDelta = false;
    bool sawLine = false;
    bool sawSolid = false;
};

std::shared_ptr<const GlyphAtlas> GlyphAtlas::Load(const std::filesystem::path& metricsFile) {
    auto atlas = std::make_shared<GlyphAtlas>();
    std::string error;
    if (Read(metricsFile, *atlas, error)) return atlas;
    Log::Error("GlyphAtlas", error);
    return nullptr;
}

bool GlyphAtlas::Read(const std::filesystem::path& metricsFile, GlyphAtlas& out, std::string& error) {
    std::string text;
    if (int readError = ReadWholeFile(metricsFile, text)) {
        error = metricsFile.string() + ": cannot be read: " + ReadErrorText(readError);
        return false;
    }
    // Parses into a local atlas, so a failure partway leaves the caller's untouched.
    GlyphAtlas atlas;
    if (!Parser(atlas, metricsFile).Parse(text, error)) return false;
    out = std::move(atlas);
    return true;
}

// The search stops at the first code point not below the one sought, which for a gap is the next
// glyph up; hence the equality check. The pointer refers into glyphList and lasts only as long as
// that storage.
const GlyphAtlas::Glyph* GlyphAtlas::Find(std::uint32_t codePoint) const {
    auto it = std::lower_bound(glyphList.begin(), glyphList.end(), codePoint,
                               [](const Glyph& g, std::uint32_t c) { return g.codePoint < c; });
    return it != glyphList.end() && it->codePoint == codePoint ? &*it : nullptr;
}

const GlyphAtlas::Glyph& GlyphAtlas::GlyphFor(std::uint32_t codePoint) const {
    if (const Glyph* glyph = Find(codePoint == '\t' ? ' ' : codePoint)) return *glyph;
    return fallback;
}

// Both arguments should be the code points of the glyphs drawn, as LineWidth and Layout pass them,
// so that a substituted character kerns as its replacement.
float GlyphAtlas::Kerning(std::uint32_t left, std::uint32_t right) const {
    const std::uint64_t key = PairKey(left, right);
    auto it = std::lower_bound(kerning.begin(), kerning.end(), key,
                               [](const KerningPair& k, std::uint64_t p) { return k.pair < p; });
    return it != kerning.end() && it->pair == key ? it->em : 0.0f;
}

float GlyphAtlas::LineWidth(std::string_view text) const {
    float width = 0;
    std::uint32_t previous = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::uint32_t c = Utf8::Next(text, pos);
        if (c == '\n') break;
        // Skipped without touching previous, so text with "\r\n" breaks measures the same as with
        // "\n".
        if (c == '\r') continue;
        const Glyph& glyph = GlyphFor(c);
        // Zero means there is no glyph before this one, so a line's first glyph is never kerned.
        if (previous) width += Kerning(previous, glyph.codePoint);
        width += glyph.advance;
        previous = glyph.codePoint;
    }
    return width;
}

Vector2 GlyphAtlas::Measure(std::string_view text, float size, float lineSpacing) const {
    if (text.empty()) return {};
    float widest = 0;
    int lines = 0;
    // The <= gives a trailing newline its own empty line: "a\n" counts as 2, matching the newline
    // count in Layout. The loop still ends, because start moves past the size after the last line.
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, LineWidth(text.substr(start, end - start)));
        start = end + 1;
    }
    return {widest * size, static_cast<float>(lines) * lineHeightEm * lineSpacing * size};
}

// Walks the same pen as LineWidth, so a line is exactly as wide as it was measured.
std::size_t GlyphAtlas::Layout(std::string_view text, const LayoutParams& p, std::vector<Quad>& out) const {
    if (text.empty()) return 0;
    const std::size_t before = out.size();
    const float lineStep = lineHeightEm * p.lineSpacing * p.size;
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const float blockHeight = static_cast<float>(lines) * lineStep;
    // Relies on TextAnchor running row by row from the top, three columns each: value 4 gives row
    // 1 and column 1, the centre.
    const int row = static_cast<int>(p.alignment) / 3, column = static_cast<int>(p.alignment) % 3;
    // Finds the block's top edge. For the bottom row that is the box's lower edge plus the full
    // block height, so the last line ends at the box's bottom.
    const float top = row == 0   ? p.box.yMax()
                      : row == 1 ? p.box.center().y + blockHeight * 0.5f
                                 : p.box.y + blockHeight;
    float baseline = top - ascentEm * p.size;
    for (std::size_t start = 0; start <= text.size(); baseline -= lineStep) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const float width = LineWidth(line) * p.size;
        float x = column == 0   ? p.box.x
                  : column == 1 ? p.box.center().x - width * 0.5f
                                : p.box.xMax() - width;
        float y = baseline;
        // Rounds copies for this line only; baseline keeps its fraction, so rounding errors do not
        // add up over many lines. Glyphs after the first may still fall between whole units.
        if (p.snap) x = std::round(x), y = std::round(y);
        std::uint32_t previous = 0;
        for (std::size_t pos = 0; pos < line.size();) {
            const std::uint32_t c = Utf8::Next(line, pos);
            if (c == '\r') continue;
            const Glyph& g = GlyphFor(c);
            // Kerning shifts the pen before the quad is placed, and it applies to invisible glyphs
            // too, just as in LineWidth.
            if (previous) x += Kerning(previous, g.codePoint) * p.size;
            if (g.visible)
                out.push_back(Quad{{x + g.x0 * p.size, y + g.y0 * p.size},
                                   {x + g.x1 * p.size, y + g.y1 * p.size},
                                   {g.u0, g.v0},
                                   {g.u1, g.v1}});
            x += g.advance * p.size;
            previous = g.codePoint;
        }
    }
    // The vector may already hold quads from earlier calls, so only the growth is reported.
    return out.size() - before;
}

} // namespace engine
